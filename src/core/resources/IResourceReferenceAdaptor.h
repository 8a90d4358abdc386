#pragma once

#include <memory>
#include <string>

namespace Engine {
class Object;
}

namespace PelkCore::Resources {

// One way of loading a referenced asset. Done exactly once; IsDone is always !KeepWaiting.
class IResourceReferenceAdaptor {
public:
    virtual ~IResourceReferenceAdaptor() = default;

    // Null until done, and when the load failed.
    virtual std::shared_ptr<Engine::Object> Asset() const = 0;
    // Empty unless the load failed; a failed load always has one.
    virtual std::string Error() const = 0;
    virtual bool IsDone() const = 0;
    virtual bool KeepWaiting() const = 0;
};

} // namespace PelkCore::Resources
