#pragma once

#include "engine/core/EngineSubsystem.h"
#include "engine/native/NativeCall.h"
#include "engine/native/NativeCallResult.h"
#include "engine/native/NativeClass.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace Engine {

class NativeObject;

// The phone's plug-in classes by name, with their static calls, their objects and the host activity. Each
// engine starts with the desktop answers (DesktopPlugins) registered; a test registers a fake class under the
// same name to replace one. A class or method that is not there gives a null value and an error text, logged
// as an error; a method that throws gives the same, with the exception's text. Every call is recorded (the
// last CallLimit of them), which is how the calls the desktop answers with nothing can be seen.
class NativePlugins final : public EngineSubsystem {
public:
    static constexpr size_t CallLimit = 512;
    // The class of the host activity object.
    static constexpr const char* ActivityClass = "Engine.HostActivity";

    static NativePlugins& Get();
    NativePlugins();

    // Replaces a class of the same name.
    void Register(std::shared_ptr<NativeClass> type);
    void Unregister(const std::string& className);
    std::shared_ptr<const NativeClass> Find(const std::string& className) const;

    NativeCallResult CallStatic(const std::string& className, const std::string& method, const NativeArgs& args = {});
    // A new object of the class (its value is the object).
    NativeCallResult New(const std::string& className, const NativeArgs& args = {});
    NativeCallResult Call(const std::shared_ptr<NativeObject>& object, const std::string& method,
                          const NativeArgs& args = {});
    // The host activity: one object for the engine's life, made on first use.
    std::shared_ptr<NativeObject> CurrentActivity();

    const std::deque<NativeCall>& Calls() const { return m_Calls; }
    size_t CountCalls(const std::string& className, const std::string& method) const;
    void ClearCalls() { m_Calls.clear(); }

private:
    NativeCallResult Fail(const std::string& className, const std::string& method, const NativeArgs& args,
                          std::string error);
    void Record(const std::string& className, const std::string& method, const NativeArgs& args, bool ok);

    std::map<std::string, std::shared_ptr<const NativeClass>> m_Classes;
    std::shared_ptr<NativeObject> m_Activity;
    std::deque<NativeCall> m_Calls;
};

} // namespace Engine
