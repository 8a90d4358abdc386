#pragma once

#include "src/game/flying/IShiftable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Terrain {

// Drifts across the world at its velocity and, when set to, destroys itself once it leaves the world's range
// (past the spawned tiles, under the ground or above the sky). It lives under the world controller, so the
// world's shift moves it.
class MovingWorldObject : public Engine::Behaviour, public Flying::IShiftable {
public:
    // The axes its velocity runs along: the world's or its own.
    enum class VelocitySpace { World, Local };

    void PreShift() override;
    void PostShift() override;
    void Shift(Engine::Vector2 delta) override;
    virtual Engine::Transform* Transform();
    // Back to the values a newly placed one has.
    virtual void Reset();

    Engine::Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(const Engine::Vector2& velocity) { m_Velocity = velocity; }
    Engine::Vector2 PreShiftPosition() const { return m_PreShiftPosition; }

    // Beyond the spawned tiles by more than this, it is out of range.
    static constexpr float TileRangeBuffer = 15.0f;

protected:
    void Start() override;
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(MovingWorldObject);
    bool IsOutOfRange() const;

    bool m_SelfDestruct = true;
    Engine::Vector2 m_BaseVelocity;
    Engine::Vector2 m_RandomVelocityOffset;
    VelocitySpace m_VelocitySpace = VelocitySpace::Local;
    Engine::Vector2 m_Velocity;
    Engine::Vector2 m_PreShiftPosition;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Terrain
