#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

class IDraggable;

// Pulls a held item after the finger: each step closes a fraction (the stiffness) of the distance between the point
// the finger took hold of and the finger, and the faster the item goes, the faster that grab point slides back to
// the item's origin.
class Dragger : public Engine::Behaviour {
public:
    float Stiffness() const { return m_Stiffness; }
    void SetStiffness(float stiffness) { m_Stiffness = stiffness; }
    float GrabOffsetDecayRate() const { return m_GrabOffsetDecayRate; }
    void SetGrabOffsetDecayRate(float rate) { m_GrabOffsetDecayRate = rate; }

    // clamp01(stiffness) x (finger - position - grab offset) of the item's grabbable; zero without one.
    static Engine::Vector2 CalculateDragVelocity(IDraggable* item, float stiffness);
    // The drag velocity with the authored stiffness set on the item's moveable, then one step; nothing without a
    // moveable.
    void ApplyDragger(IDraggable* item);
    // Shrinks the grab offset by clamp01(speed x decay rate) of itself, the speed being the moveable's world
    // velocity; nothing without both a grabbable and a moveable.
    void DecayGrabOffset(IDraggable* item);

private:
    ENGINE_TYPE_ACCESS(Dragger);

    float m_Stiffness = 0.0f;
    float m_GrabOffsetDecayRate = 0.0f;
};

} // namespace PelkPlayset::Core
