/*
 * Instantiates the prefab on the target and keeps track of what has to go again. Start calls
 * SpawnObject, and so does a refresh if m_ReAddEffectOnSpawn is set; both run the base class
 * first. SpawnObject stores the new object in m_SpawnedObjects if m_RemoveWhenBuffEnds is set, and
 * DespawnObject destroys what that list holds when the buff ends.
 */
#include "src/game/flying/buffs/SpawnBuffEffect.h"

#include "src/game/flying/IPlaneRollObvserver.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/buffs/IBuffable.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::SpawnBuffEffect::ScaleMode, "Aerivo.Flying.Buffs.SpawnBuffEffect.ScaleMode") {
    type.Value("None", Self::None).Value("Specific", Self::Specific).Value("ParentBounds", Self::ParentBounds);
}

ENGINE_TYPE(Aerivo::Flying::Buffs::SpawnBuffEffect, "Aerivo.Flying.Buffs.SpawnBuffEffect") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>()
        .Field("m_Prefab", &Self::m_Prefab)
        .Field("m_ScaleMode", &Self::m_ScaleMode)
        .Field("m_SpecificScale", &Self::m_SpecificScale)
        .Field("m_AttachToPlaneRootTransform", &Self::m_AttachToPlaneRootTransform)
        .Field("m_RemoveWhenBuffEnds", &Self::m_RemoveWhenBuffEnds)
        .Field("m_ReAddEffectOnSpawn", &Self::m_ReAddEffectOnSpawn);
}

namespace Aerivo::Flying::Buffs {

SpawnBuffEffect::SpawnBuffEffect() {
    Life().SetMode(BuffLifeMode::Permanent);
}

void SpawnBuffEffect::OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectStart(buff, target, source);
    SpawnObject(buff, target);
}

void SpawnBuffEffect::OnBuffEffectRefresh(IBuff* buff, IBuffable* target, const Engine::GameObject* refreshingPrefab,
                                          Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectRefresh(buff, target, refreshingPrefab, source);
    // A refresh adds an object beside the earlier ones instead of replacing them: a start and two
    // refreshes leave three on the target.
    if (m_ReAddEffectOnSpawn) SpawnObject(buff, target);
}

void SpawnBuffEffect::OnBuffEffectEnd(IBuff* buff, IBuffable* target) {
    if (m_RemoveWhenBuffEnds) DespawnObject(buff, target);
    BaseBuffEffect::OnBuffEffectEnd(buff, target);
}

Engine::Vector3 SpawnBuffEffect::GetScaleFromBounds(const Engine::Bounds& bounds) {
    const Engine::Vector3 size = bounds.Size();
    return {size.x, size.y, 1.0f};
}

void SpawnBuffEffect::SpawnObject(IBuff*, IBuffable* target) {
    // Checked before anything is instantiated, so a failed spawn leaves no stray object behind.
    if (!m_Prefab || !target || !target->Transform()) return;
    Engine::Transform* root = target->Transform();
    Engine::Transform* visuals = target->VisualsTransform() ? target->VisualsTransform() : root;
    Engine::GameObject* spawned = Engine::Object::Instantiate(m_Prefab.get());
    Engine::Transform* transform = spawned->GetTransform();

    Engine::Vector3 scale = m_SpecificScale;
    if (m_ScaleMode == ScaleMode::ParentBounds) {
        // The box starts without size at the position of the looks, so that point is part of the
        // result, and looks without a renderer give the scale (0, 0, 1). Renderers spanning 4 by 2
        // around it give (4, 2, 1). The new object has no parent yet, so its own renderers are not
        // measured.
        Engine::Bounds bounds(visuals->Position(), Engine::Vector3::Zero());
        for (const Engine::MeshRenderer* renderer :
             visuals->GetGameObject()->GetComponentsInChildren<Engine::MeshRenderer>())
            bounds.Encapsulate(renderer->GetBounds());
        scale = GetScaleFromBounds(bounds);
    }

    transform->SetPosition(root->Position());
    transform->SetParent(visuals, true);
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    if (m_AttachToPlaneRootTransform) {
        transform->SetParent(root, true);
        transform->SetLocalRotation(Engine::Quaternion::Identity());
    }
    // Set after the last parenting, because a local scale counts relative to the parent the object
    // ends up with.
    if (m_ScaleMode != ScaleMode::None) transform->SetLocalScale(scale);
    // The flag counts here as well as at the end of the buff: an object made while it is off is
    // not recorded, so DespawnObject cannot remove it later.
    if (m_RemoveWhenBuffEnds) {
        if (!m_SpawnedObjects) m_SpawnedObjects.emplace();
        m_SpawnedObjects->emplace_back(spawned);
    }
    // Matched to the plane's roll from the start; without a plane there is nothing to match.
    PlaneController* plane = PlaneController::Current();
    if (auto* observer = spawned->GetComponent<IPlaneRollObvserver>(); observer && plane)
        observer->OnPlaneRolled(plane->HasRolled());
}

void SpawnBuffEffect::DespawnObject(IBuff*, IBuffable*) {
    if (!m_SpawnedObjects) return;
    for (const Engine::Ref<Engine::GameObject>& object : *m_SpawnedObjects)
        Engine::Object::Destroy(object.Get());
    // Dropping the list makes a second despawn return at once.
    m_SpawnedObjects.reset();
}

} // namespace Aerivo::Flying::Buffs
