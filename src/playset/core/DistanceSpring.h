#pragma once

#include "src/playset/core/IForceable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/math/Mathf.h"

#include <cmath>

namespace PelkPlayset::Core {

// What ScaleSpring and StretchSpring share: a damped spring on a degree of freedom of size s (its world size at
// value 1), value v and value velocity u (Item::ScaleVelocity), working in distances: the displacement
// x = s * (v - 1) - rest offset and the distance velocity w = s * u. Stiffness and damping are per-step factors;
// the velocity lives in the item. Forces from outside pass to the item and are then capped at the energy of a swing
// out to the limit distance (no cap while that energy is 0). A size of exactly 0 leaves the velocity unchanged;
// without an item everything does nothing.
template <class Item, float (Item::*Size)() const, float (Item::*Value)() const>
class DistanceSpring : public Engine::Behaviour, public IForceable {
public:
    float RestOffset() const { return m_RestOffset; }
    void SetRestOffset(float distance) { m_RestOffset = distance; }
    float Stiffness() const { return m_Stiffness; }
    void SetStiffness(float stiffness) { m_Stiffness = stiffness; }
    float Damping() const { return m_Damping; }
    void SetDamping(float damping) { m_Damping = damping; }
    // 0.5 * stiffness * limit^2.
    float EnergyLimit() const { return 0.5f * m_Stiffness * LimitDistance() * LimitDistance(); }

    // One step: damping, the pull toward rest, one integration (the item's own, which ignores an exact 0).
    void ApplySpring() {
        Item* item = Target();
        if (!item) return;
        ApplyDamping(item, m_Damping);
        ApplySpringForce(item, m_Stiffness, m_RestOffset);
        item->ApplyVelocity();
    }

    void ApplyForce(Engine::Vector2 force) override {
        Item* item = Target();
        if (!item) return;
        item->ApplyForce(force);
        ApplyEnergyLimit();
    }

    void ApplyEnergyLimit() {
        const float limit = EnergyLimit();
        if (limit > 0.0f) ApplySpringLimit(Target(), m_Stiffness, m_RestOffset, limit);
    }

    // The steps, for any item; each does nothing for a null one.
    static void ApplyDamping(Item* item, float damping) {
        if (!item || (item->*Size)() == 0.0f) return;
        const float size = (item->*Size)();
        item->SetScaleVelocity(size * item->ScaleVelocity() * (1.0f - Engine::Mathf::Clamp01(damping)) / size);
    }

    // The distance velocity changes by -(stiffness / mass) * displacement.
    static void ApplySpringForce(Item* item, float stiffness, float restOffset) {
        if (!item || (item->*Size)() == 0.0f) return;
        const float size = (item->*Size)();
        const float pull = Displacement(*item, restOffset) * stiffness / item->ForceMass();
        item->SetScaleVelocity((size * item->ScaleVelocity() - pull) / size);
    }

    // Scales the velocity down so that the energy is at most the limit; the displacement is left alone.
    static void ApplySpringLimit(Item* item, float stiffness, float restOffset, float energyLimit) {
        if (!item || (item->*Size)() == 0.0f) return;
        const float size = (item->*Size)();
        const float distanceVelocity = size * item->ScaleVelocity();
        const float energy = CalculateEnergy(Displacement(*item, restOffset), distanceVelocity, stiffness);
        if (energy > energyLimit) item->SetScaleVelocity(distanceVelocity * std::sqrt(energyLimit / energy) / size);
    }

    static float CalculateEnergy(float displacement, float velocity, float stiffness) {
        return 0.5f * (stiffness * displacement * displacement + velocity * velocity);
    }

protected:
    // The item (with its lookup) and the limit distance, named by each spring.
    virtual Item* Target() = 0;
    virtual float LimitDistance() const = 0;

    static float Displacement(Item& item, float restOffset) {
        return (item.*Size)() * ((item.*Value)() - 1.0f) - restOffset;
    }

    float m_Stiffness = 0.0f;
    float m_Damping = 0.0f;
    float m_RestOffset = 0.0f;
};

} // namespace PelkPlayset::Core
