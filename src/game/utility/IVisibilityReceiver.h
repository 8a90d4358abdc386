#pragma once

namespace Engine {
class Transform;
}

namespace Aerivo::Utility {

// Told by a visibility messager whose auto-call object it is on (or under) when the messager's renderer comes on
// screen and when it leaves it.
class IVisibilityReceiver {
public:
    virtual ~IVisibilityReceiver() = default;
    virtual void OnProxyBecameVisible() = 0;
    virtual void OnProxyBecameInvisible() = 0;
    virtual Engine::Transform* Transform() = 0;
};

} // namespace Aerivo::Utility
