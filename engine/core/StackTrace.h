#pragma once

#include <string>
#include <vector>

namespace Engine {

// The calling thread's stack as return addresses, captured cheaply and turned into text only when asked. The
// text is best effort: one "  at <function>" line per frame where the symbol is known, "  at <module>+0x<offset>"
// otherwise.
class StackTrace {
public:
    static constexpr int MaxFrames = 48;

    StackTrace() = default;
    // Skips `skipFrames` frames above the caller (the caller's own frame is never included).
    static StackTrace Capture(int skipFrames = 0);

    bool Empty() const { return m_Frames.empty(); }
    size_t FrameCount() const { return m_Frames.size(); }
    std::string ToString() const;

private:
    std::vector<void*> m_Frames;
};

} // namespace Engine
