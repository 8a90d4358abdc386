#pragma once

#include "src/touch/Touch.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
// The grab state holds a camera handle, which needs the complete type.
#include "engine/render/Camera.h"

namespace Engine {
class Transform;
}

namespace PelkPlayset::Core {

// The grab state of one object: the touch that holds it (the very record, compared by identity), the camera that
// maps that touch into the world, and where on the object the finger took hold, kept in the object's own space so
// that it turns and scales with it. Everything that reacts to a hold reads this state or its two events.
class Grabbable : public Engine::Behaviour {
public:
    // (sender, the touch that grabbed or let go).
    using Notification = Engine::EventSink<Grabbable*, PelkTouch::TouchPtr>;
    // A member handler of the events.
    template <class C> using Action = void (C::*)(Grabbable*, PelkTouch::TouchPtr);

    Notification OnGrab() { return m_OnGrab; }
    Notification OnRelease() { return m_OnRelease; }

    // None while not held.
    Engine::Camera* Camera() const { return m_Camera.Get(); }
    void SetCamera(Engine::Camera* camera) { m_Camera = camera; }
    Engine::Vector2 LocalGrabOffset() const { return m_LocalGrabOffset; }
    void SetLocalGrabOffset(Engine::Vector2 offset) { m_LocalGrabOffset = offset; }
    // None while not held.
    const PelkTouch::TouchPtr& Touch() const { return m_Touch; }
    void SetTouch(PelkTouch::TouchPtr touch) { m_Touch = std::move(touch); }

    // A touch is set and its camera is alive.
    bool IsGrabbed() const { return m_Touch && m_Camera; }
    // World x and y of the object.
    Engine::Vector2 Position() const;
    // While grabbed, the world x and y under the finger (screen depth 0 through the camera); else Position.
    Engine::Vector2 TouchPosition() const;
    // LocalGrabOffset as a world vector through the object's transform; setting stores the inverse.
    Engine::Vector2 GrabOffset() const;
    void SetGrabOffset(Engine::Vector2 offset);
    Engine::Transform* Transform() const { return GetTransform(); }

    // Takes hold with the touch, the offset being where the finger is now, and raises OnGrab; only while active
    // and enabled. Grabbing again replaces the touch and camera and raises OnGrab again, releasing nothing.
    void Grab(Engine::Camera* camera, PelkTouch::TouchPtr touch);
    // Only the holding touch lets go: clears the hold, zeroes the offset and raises OnRelease.
    void Release(const PelkTouch::TouchPtr& touch);

protected:
    // A disabled grabbable lets go of its touch.
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(Grabbable);
    using GrabEvent = Engine::Event<Grabbable*, PelkTouch::TouchPtr>;

    GrabEvent m_OnGrab;
    GrabEvent m_OnRelease;
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Vector2 m_LocalGrabOffset = Engine::Vector2::Zero();
    PelkTouch::TouchPtr m_Touch;
};

} // namespace PelkPlayset::Core
