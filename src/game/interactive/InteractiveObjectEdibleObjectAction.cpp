#include "src/game/interactive/InteractiveObjectEdibleObjectAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/Reflect.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectEdibleObjectAction,
            "Aerivo.Interactive.InteractiveObjectEdibleObjectAction") {
    type.Base<Engine::Behaviour>()
        .Field("m_Masks", &Self::m_Masks)
        .Field("m_EatParticleSystemPrefab", &Self::m_EatParticleSystemPrefab)
        .Field("m_ParticleColor", &Self::m_ParticleColor);
}

namespace Aerivo::Interactive {

Engine::Transform* InteractiveObjectEdibleObjectAction::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void InteractiveObjectEdibleObjectAction::Execute() {
    const int index = m_CurrentIndex++;
    if (index >= 0 && index < static_cast<int>(m_Masks.size())) {
        Engine::GameObject* mask = m_Masks[static_cast<size_t>(index)].Get();
        if (mask) mask->SetActive(true);
        SpawnCrumbs(mask ? mask->GetTransform()->Position() : Transform()->Position(), false);
    } else {
        SpawnCrumbs(Transform()->Position(), true);
        Engine::Object::Destroy(GetGameObject());
    }
}

void InteractiveObjectEdibleObjectAction::Execute(Flying::PlaneController*) {
    Execute();
}

void InteractiveObjectEdibleObjectAction::SpawnCrumbs(const Engine::Vector3& position, bool eaten) {
    if (!m_EatParticleSystemPrefab) return;
    Engine::GameObject* crumbs =
        Engine::Object::Instantiate(m_EatParticleSystemPrefab.get(), position, Engine::Quaternion::Identity());
    // Under the top of the object's hierarchy, so the crumbs go with the tile; an object that is itself the top
    // and is eaten now would take them along at once, so then they stay at the top of the scene.
    Engine::Transform* top = Transform()->Root();
    if (!(eaten && top == Transform())) crumbs->GetTransform()->SetParent(top, true);
    if (Engine::Renderer* renderer = crumbs->GetComponentInChildren<Engine::Renderer>(true)) {
        Engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        block.SetColor(ColorProperty, m_ParticleColor);
        renderer->SetPropertyBlock(block);
    }
}

} // namespace Aerivo::Interactive
