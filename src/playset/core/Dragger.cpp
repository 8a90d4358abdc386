/*
 * Pulls a grabbed item toward the touch by overwriting its moveable's velocity. ApplyDragger
 * computes that velocity, stores it and applies it at once. DecayGrabOffset shrinks the grab
 * offset according to the speed it finds on the moveable, so its result depends on whether it runs
 * before or after ApplyDragger.
 */
#include "src/playset/core/Dragger.h"

#include "src/playset/core/Grabbable.h"
#include "src/playset/core/IDraggable.h"
#include "src/playset/core/Moveable.h"

#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::Dragger, "PelkPlayset.Core.Dragger") {
    type.Base<Engine::Behaviour>()
        .Field("m_Stiffness", &Self::m_Stiffness)
        .Field("m_GrabOffsetDecayRate", &Self::m_GrabOffsetDecayRate);
}

namespace PelkPlayset::Core {

using Engine::Mathf;
using Engine::Vector2;

Vector2 Dragger::CalculateDragVelocity(IDraggable* item, float stiffness) {
    Grabbable* grabbable = item ? item->Grabbable() : nullptr;
    if (!grabbable) return Vector2::Zero();
    // A touch at (10, 4), a piece at (6, 4), an offset of (1, 0) and a stiffness of 0.5 give (1.5,
    // 0); the velocity reaches zero once the piece trails the touch by exactly the offset.
    return Mathf::Clamp01(stiffness) * ((grabbable->TouchPosition() - grabbable->Position()) - grabbable->GrabOffset());
}

void Dragger::ApplyDragger(IDraggable* item) {
    Moveable* moveable = item ? item->Moveable() : nullptr;
    if (!moveable) return;
    moveable->SetVelocity(CalculateDragVelocity(item, m_Stiffness));
    moveable->ApplyVelocity();
}

void Dragger::DecayGrabOffset(IDraggable* item) {
    Grabbable* grabbable = item ? item->Grabbable() : nullptr;
    Moveable* moveable = item ? item->Moveable() : nullptr;
    if (!grabbable || !moveable) return;
    // At speed 2 and rate 0.1 the decay is 0.2, which leaves 80% of the offset; the clamp keeps a
    // fast piece from flipping the offset's sign.
    const float decay = Mathf::Clamp01(moveable->Velocity().Magnitude() * m_GrabOffsetDecayRate);
    grabbable->SetGrabOffset(grabbable->GrabOffset() * (1.0f - decay));
}

} // namespace PelkPlayset::Core
