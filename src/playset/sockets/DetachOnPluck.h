#pragma once

#include "src/playset/sockets/Detacher.h"

#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Transform;
}

namespace PelkPlayset::Sockets {

// Lets a piece out of the watched socket once the finger holding it has pulled further than Distance from the point
// where it took hold, measured from the frame after the grab; directional, only the pull along one axis counts,
// in either sense.
class DetachOnPluck : public Detacher {
public:
    DetachOnPluck() : Detacher(true, true) {}

    // (the grabbable, the touch) of each grab and release of a piece it equipped.
    Engine::EventSink<Core::Grabbable*, PelkTouch::TouchPtr> OnGrab() { return m_OnGrab; }
    Engine::EventSink<Core::Grabbable*, PelkTouch::TouchPtr> OnRelease() { return m_OnRelease; }
    // (the watched socket, the piece) after a pluck has detached and re-homed the piece.
    Engine::EventSink<Sockets::Socket*, ISocketable*> OnDetach() { return m_OnDetach; }

    // The frame Direction is measured in; none: the world.
    Engine::Transform* CoordinateSpace() const { return m_CoordinateSpace.Get(); }
    void SetCoordinateSpace(Engine::Transform* space) { m_CoordinateSpace = space; }
    bool IsDirectional() const { return m_IsDirectional; }
    void SetIsDirectional(bool directional) { m_IsDirectional = directional; }
    // Degrees counter-clockwise from the coordinate space's x axis.
    float Direction() const { return m_Direction; }
    void SetDirection(float degrees) { m_Direction = degrees; }
    // World units the pull must exceed.
    float Distance() const { return m_Distance; }
    void SetDistance(float distance) { m_Distance = distance; }

    // The finger's pull on the grabbable's grab point, world units; along the axis only when directional.
    Engine::Vector2 Pull(const Core::Grabbable* grabbable) const;

protected:
    void PieceGrabbed(Core::Grabbable* grabbable, PelkTouch::TouchPtr touch) override;
    void PieceReleased(Core::Grabbable* grabbable, PelkTouch::TouchPtr touch) override;

private:
    ENGINE_TYPE_ACCESS(DetachOnPluck);
    using GrabEvent = Engine::Event<Core::Grabbable*, PelkTouch::TouchPtr>;

    // From the frame after the grab, while the piece is in the socket and the touch still holds it: detaches once
    // the pull is long enough and the component is enabled.
    Engine::Routine Pluck(Engine::Ref<Sockets::Socket> socket, Engine::Ref<ISocketable> piece,
                          Engine::Ref<Core::Grabbable> grabbable, PelkTouch::TouchPtr touch);

    GrabEvent m_OnGrab;
    GrabEvent m_OnRelease;
    Engine::Event<Sockets::Socket*, ISocketable*> m_OnDetach;
    Engine::Ref<Engine::Transform> m_CoordinateSpace;
    bool m_IsDirectional = false;
    float m_Direction = 0.0f;
    float m_Distance = 0.0f;
};

} // namespace PelkPlayset::Sockets
