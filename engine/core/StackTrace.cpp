/*
 * Records raw return addresses with backtrace and leaves the costly part, the symbol lookup with
 * dladdr and the C++ demangler, to ToString.
 */
#include "engine/core/StackTrace.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

namespace Engine {

StackTrace StackTrace::Capture(int skipFrames) {
    // The 8 spare slots make up for skipped frames: skipping 3 of 56 still leaves enough for a
    // full 48, while skipping 10 leaves at most 46.
    void* frames[MaxFrames + 8];
    const int skip = 1 + (skipFrames > 0 ? skipFrames : 0); // this function itself
    const int count = backtrace(frames, MaxFrames + 8);
    StackTrace trace;
    for (int i = skip; i < count && static_cast<int>(trace.m_Frames.size()) < MaxFrames; ++i)
        trace.m_Frames.push_back(frames[i]);
    return trace;
}

std::string StackTrace::ToString() const {
    std::string text;
    for (void* frame : m_Frames) {
        Dl_info info{};
        text += "  at ";
        if (dladdr(frame, &info) && info.dli_sname) {
            int status = 0;
            char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            // A name that does not demangle, such as main, is printed as it stands.
            text += status == 0 && demangled ? demangled : info.dli_sname;
            // The demangler allocates its result with malloc, and free accepts null.
            std::free(demangled);
        } else {
            const char* module = info.dli_fname ? info.dli_fname : "?";
            char offset[40];
            // An offset from the module's load base stays the same wherever the module is loaded.
            if (info.dli_fbase)
                std::snprintf(offset, sizeof offset, "+0x%zx",
                              reinterpret_cast<uintptr_t>(frame) - reinterpret_cast<uintptr_t>(info.dli_fbase));
            else
                std::snprintf(offset, sizeof offset, "+0x%zx", reinterpret_cast<uintptr_t>(frame));
            text += module;
            text += offset;
        }
        text += '\n';
    }
    return text;
}

} // namespace Engine
