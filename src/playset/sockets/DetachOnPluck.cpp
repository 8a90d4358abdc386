/*
 * Watches a held piece frame by frame and detaches it when the pull grows long enough.
 * PieceGrabbed starts a Pluck routine and raises OnGrab; the routine measures through Pull and
 * ends by itself when the hold or the stay in the socket ends, so PieceReleased has only its event
 * to raise.
 */
#include "src/playset/sockets/DetachOnPluck.h"

#include "src/playset/core/Grabbable.h"
#include "src/playset/core/MotionMath.h"
#include "src/playset/sockets/DetacherUtil.h"
#include "src/playset/sockets/ISocketable.h"
#include "src/playset/sockets/Socket.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(PelkPlayset::Sockets::DetachOnPluck, "PelkPlayset.Sockets.DetachOnPluck") {
    type.Base<Engine::Behaviour>()
        .Field("m_Socket", &Self::m_Socket)
        .Field("m_CoordinateSpace", &Self::m_CoordinateSpace)
        .Field("m_IsDirectional", &Self::m_IsDirectional)
        .Field("m_Direction", &Self::m_Direction)
        .Field("m_Distance", &Self::m_Distance);
}

namespace PelkPlayset::Sockets {

using Engine::Vector2;
using Engine::Vector3;

Vector2 DetachOnPluck::Pull(const Core::Grabbable* grabbable) const {
    const Vector2 pull = grabbable->TouchPosition() - grabbable->Position() - grabbable->GrabOffset();
    if (!m_IsDirectional) return pull;
    // The pull is projected on the axis, and either sense gives the same length. With no space set
    // and a Direction of 90, the axis is (0, 1) and a pull of (0.3, 0.4) becomes (0, 0.4).
    Vector3 axis = Vector3::Right();
    if (Engine::Transform* space = m_CoordinateSpace.Get()) axis = space->TransformDirection(axis);
    const Vector2 along = Core::MotionMath::Flat(Engine::Quaternion::AngleAxis(m_Direction, Vector3::Forward()) * axis);
    return Vector2::Dot(pull, along) * along;
}

void DetachOnPluck::PieceGrabbed(Core::Grabbable* grabbable, PelkTouch::TouchPtr touch) {
    ISocketable* piece = PieceOf(grabbable);
    if (piece && GetGameObject()->ActiveInHierarchy()) // routines stop with the object and start on no inactive one
        StartRoutine(Pluck(Socket(), piece, grabbable, touch));
    m_OnGrab.Raise(grabbable, std::move(touch));
}

void DetachOnPluck::PieceReleased(Core::Grabbable* grabbable, PelkTouch::TouchPtr touch) {
    m_OnRelease.Raise(grabbable, std::move(touch));
}

Engine::Routine DetachOnPluck::Pluck(Engine::Ref<Sockets::Socket> socket, Engine::Ref<ISocketable> piece,
                                     Engine::Ref<Core::Grabbable> grabbable, PelkTouch::TouchPtr touch) {
    co_await Engine::NextFrame();
    for (;;) {
        const Core::Grabbable* held = grabbable.Get();
        if (!held || !touch || held->Touch() != touch || !Holds(socket.Get(), piece.Get())) co_return;
        // Disabling only pauses the test: the routine goes on and may detach once the component is
        // enabled again. With Distance 0.5, a pull of length 0.6 passes as 0.36 > 0.25.
        if (Enabled() && Pull(held).SqrMagnitude() > m_Distance * m_Distance) {
            DetacherUtil::Detach(socket.Get(), piece.Get());
            // Read again from the references, as handlers run during the detach may have destroyed
            // either object.
            m_OnDetach.Raise(socket.Get(), piece.Get());
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

} // namespace PelkPlayset::Sockets
