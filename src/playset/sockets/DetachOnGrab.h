#pragma once

#include "src/playset/sockets/Detacher.h"

#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <cstdint>

namespace PelkPlayset::Sockets {

// Lets a piece out of the watched socket when it is grabbed: at once, or only once the touch stops being a tap, so
// that a quick tap on a piece leaves it where it is.
class DetachOnGrab : public Detacher {
public:
    enum class DetachMode : int32_t {
        Immediate = 0,
        TapDeferred = 1,
    };

    // How far (world units) the finger may drift from where it took hold while the touch still counts as a tap.
    static constexpr float TAP_RADIUS = 0.1f;

    DetachOnGrab() : Detacher(true, false) {}

    DetachMode Mode() const { return m_Mode; }
    void SetMode(DetachMode mode) { m_Mode = mode; }

protected:
    void PieceGrabbed(Core::Grabbable* grabbable, PelkTouch::TouchPtr touch) override;

private:
    ENGINE_TYPE_ACCESS(DetachOnGrab);

    // Tests at once and then every frame while the touch is a tap; then detaches the piece if it is still held and
    // still in the socket.
    Engine::Routine ExpireTap(Engine::Ref<Sockets::Socket> socket, Engine::Ref<ISocketable> piece,
                              Engine::Ref<Core::Grabbable> grabbable, PelkTouch::TouchPtr touch);
    // The touch still holds the grabbable, is a tap by its own measure, and the finger is within the tap radius of
    // the point it took hold of.
    static bool IsTap(const Core::Grabbable* grabbable, const PelkTouch::TouchPtr& touch);

    DetachMode m_Mode = DetachMode::TapDeferred;
};

} // namespace PelkPlayset::Sockets
