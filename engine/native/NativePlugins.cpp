/*
 * Looks up plug-in classes by name, runs their functions and turns every outcome into a
 * NativeCallResult. Each call passes through Record, directly on success or by way of Fail, which
 * also logs. Exceptions from plug-in functions stop here, so callers test the result instead of
 * catching. The constructor registers the desktop answers first, which lets a later Register under
 * the same name take their place.
 */
#include "engine/native/NativePlugins.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/native/DesktopPlugins.h"
#include "engine/native/NativeObject.h"

#include <algorithm>

namespace Engine {

NativePlugins& NativePlugins::Get() {
    return Runtime::Current().GetSubsystem<NativePlugins>();
}

NativePlugins::NativePlugins() {
    DesktopPlugins::RegisterAll(*this);
}

void NativePlugins::Register(std::shared_ptr<NativeClass> type) {
    if (!type || type->Name().empty()) {
        Log::Error("NativePlugins: a plug-in class needs a name; not registered");
        return;
    }
    m_Classes[type->Name()] = std::move(type);
}

void NativePlugins::Unregister(const std::string& className) {
    m_Classes.erase(className);
}

std::shared_ptr<const NativeClass> NativePlugins::Find(const std::string& className) const {
    auto it = m_Classes.find(className);
    return it == m_Classes.end() ? nullptr : it->second;
}

// Arguments are stored as descriptions, so the record keeps no plug-in object alive.
void NativePlugins::Record(const std::string& className, const std::string& method, const NativeArgs& args, bool ok) {
    NativeCall call{className, method, {}, ok};
    for (const NativeValue& arg : args)
        call.args.push_back(arg.Describe());
    m_Calls.push_back(std::move(call));
    // Drops the oldest entries: the 513th call pushes out the first.
    while (m_Calls.size() > CallLimit)
        m_Calls.pop_front();
}

// The shared path of all failed calls. The error must not be empty, because NativeCallResult::Ok
// judges by the text alone; it is logged before being moved into the result.
NativeCallResult NativePlugins::Fail(const std::string& className, const std::string& method, const NativeArgs& args,
                                     std::string error) {
    Record(className, method, args, false);
    Log::Error(error);
    return {NativeValue(), std::move(error)};
}

NativeCallResult NativePlugins::CallStatic(const std::string& className, const std::string& method,
                                           const NativeArgs& args) {
    // This shared pointer keeps the class, and the function found in it, alive even if the method
    // unregisters or replaces its own class while running.
    std::shared_ptr<const NativeClass> type = Find(className);
    if (!type)
        return Fail(className, method, args,
                    "NativePlugins: there is no plug-in class '" + className + "' (static call '" + method + "')");
    const NativeClass::StaticMethod* function = type->FindStatic(method);
    if (!function)
        return Fail(className, method, args,
                    "NativePlugins: the plug-in class '" + className + "' has no static method '" + method + "'");
    NativeCallResult result;
    try {
        result.value = (*function)(args);
    } catch (...) {
        return Fail(className, method, args,
                    "NativePlugins: " + className + "." + method +
                        " failed: " + Log::DescribeException(std::current_exception()));
    }
    // Recorded after the function returns, so calls it makes itself stand ahead of it in the
    // record.
    Record(className, method, args, true);
    return result;
}

// No plug-in code runs here: the arguments are only stored on the object, so an unknown class is
// the one failure reported.
NativeCallResult NativePlugins::New(const std::string& className, const NativeArgs& args) {
    std::shared_ptr<const NativeClass> type = Find(className);
    if (!type) return Fail(className, "<init>", args, "NativePlugins: there is no plug-in class '" + className + "'");
    Record(className, "<init>", args, true);
    return {NativeValue(std::make_shared<NativeObject>(type, args)), {}};
}

// The method is looked up in the class the object was made with, not by name in the registry.
// Replacing or unregistering that class therefore leaves existing objects as they were. A call on
// a null object is recorded under an empty class name.
NativeCallResult NativePlugins::Call(const std::shared_ptr<NativeObject>& object, const std::string& method,
                                     const NativeArgs& args) {
    if (!object) return Fail("", method, args, "NativePlugins: '" + method + "' was called on a null plug-in object");
    const std::string& className = object->ClassName();
    const NativeClass::Method* function = object->Class() ? object->Class()->FindMethod(method) : nullptr;
    if (!function)
        return Fail(className, method, args,
                    "NativePlugins: objects of the plug-in class '" + className + "' have no method '" + method + "'");
    NativeCallResult result;
    try {
        result.value = (*function)(*object, args);
    } catch (...) {
        return Fail(className, method, args,
                    "NativePlugins: " + className + "." + method +
                        " failed: " + Log::DescribeException(std::current_exception()));
    }
    Record(className, method, args, true);
    return result;
}

// The class is chosen once, at first use, so a replacement activity class has to be registered
// before that. The fallback class is not registered and has no methods; calls on it fail with the
// usual error. Making the activity leaves no "<init>" record.
std::shared_ptr<NativeObject> NativePlugins::CurrentActivity() {
    if (!m_Activity) {
        std::shared_ptr<const NativeClass> type = Find(ActivityClass);
        if (!type) type = std::make_shared<NativeClass>(ActivityClass); // an activity always exists
        m_Activity = std::make_shared<NativeObject>(type, NativeArgs{});
    }
    return m_Activity;
}

// Counts failed calls too, but only those still within CallLimit and made since the last
// ClearCalls. Pass "<init>" to count constructions.
size_t NativePlugins::CountCalls(const std::string& className, const std::string& method) const {
    return static_cast<size_t>(std::count_if(m_Calls.begin(), m_Calls.end(), [&](const NativeCall& call) {
        return call.className == className && call.method == method;
    }));
}

} // namespace Engine
