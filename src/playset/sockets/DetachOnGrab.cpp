/*
 * Detaches a grabbed piece from the watched socket, directly or through a routine that waits out
 * the tap. PieceGrabbed picks the way by mode; ExpireTap polls IsTap and then decides from the
 * state of the hold, so a finger lifted during the tap leaves the piece in place.
 */
#include "src/playset/sockets/DetachOnGrab.h"

#include "src/playset/core/Grabbable.h"
#include "src/playset/sockets/DetacherUtil.h"
#include "src/playset/sockets/ISocketable.h"
#include "src/playset/sockets/Socket.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(PelkPlayset::Sockets::DetachOnGrab::DetachMode, "PelkPlayset.Sockets.DetachOnGrab.DetachMode") {
    type.Value("Immediate", Self::Immediate).Value("TapDeferred", Self::TapDeferred);
}

ENGINE_TYPE(PelkPlayset::Sockets::DetachOnGrab, "PelkPlayset.Sockets.DetachOnGrab") {
    type.Base<Engine::Behaviour>().Field("m_Socket", &Self::m_Socket).Field("m_Mode", &Self::m_Mode);
}

namespace PelkPlayset::Sockets {

void DetachOnGrab::PieceGrabbed(Core::Grabbable* grabbable, PelkTouch::TouchPtr touch) {
    ISocketable* piece = PieceOf(grabbable);
    if (!piece) return;
    if (m_Mode == DetachMode::Immediate)
        DetacherUtil::Detach(Socket(), piece);
    else if (GetGameObject()->ActiveInHierarchy()) // routines stop with the object and start on no inactive one
        StartRoutine(ExpireTap(Socket(), piece, grabbable, std::move(touch)));
}

// The objects are passed as references and read again after each wait, because they may be
// destroyed between frames.
Engine::Routine DetachOnGrab::ExpireTap(Engine::Ref<Sockets::Socket> socket, Engine::Ref<ISocketable> piece,
                                        Engine::Ref<Core::Grabbable> grabbable, PelkTouch::TouchPtr touch) {
    while (IsTap(grabbable.Get(), touch))
        co_await Engine::NextFrame();
    // The loop also ends when the touch lets go or another takes over. IsGrabbed tells the two
    // apart: released, the piece stays; held by a new finger, it still comes out.
    const Core::Grabbable* held = grabbable.Get();
    if (held && held->IsGrabbed() && Holds(socket.Get(), piece.Get())) DetacherUtil::Detach(socket.Get(), piece.Get());
}

bool DetachOnGrab::IsTap(const Core::Grabbable* grabbable, const PelkTouch::TouchPtr& touch) {
    if (!grabbable || !touch || grabbable->Touch() != touch || !touch->IsTap()) return false;
    const Engine::Vector2 drift = grabbable->TouchPosition() - grabbable->Position() - grabbable->GrabOffset();
    // Squares are compared to spare a root: a drift of (0.03, 0.04) gives 0.0025, below 0.01,
    // while (0.1, 0.1) gives 0.02 and ends the tap.
    return drift.SqrMagnitude() < TAP_RADIUS * TAP_RADIUS;
}

} // namespace PelkPlayset::Sockets
