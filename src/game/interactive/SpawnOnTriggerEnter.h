#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Aerivo::Interactive {

// Spawns its effect on the plane when any plane collider enters its trigger: the effect rides along with the plane,
// placed where the contact happened, just in front of the plane.
class SpawnOnTriggerEnter : public Engine::Behaviour {
public:
    static constexpr float DepthInFrontOfPlane = 0.14f;

    const Engine::Asset<Engine::GameObject>& OnApplyEffectPrefab() const { return m_OnApplyEffectPrefab; }
    void SetOnApplyEffectPrefab(Engine::Asset<Engine::GameObject> prefab) { m_OnApplyEffectPrefab = std::move(prefab); }
    Engine::Transform* Transform();
    // A new effect under the parent at (this x, this y, the parent's z - 0.14); none without an effect template.
    Engine::GameObject* SpawnEffect(Engine::Transform* parent);

protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(SpawnOnTriggerEnter);

    Engine::Asset<Engine::GameObject> m_OnApplyEffectPrefab;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive
