#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Flying::Trails {

class TrailObject;

// A chain strung between two fixed anchors in the world. A plane flying through it gets its buff, whose object
// trail adopts the chain: the links leave the preset, the far anchor link goes, and the preset falls silent.
class PresetObjectTrail : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> m_RightAttach;
    Engine::Ref<TrailObject> m_LeftAttach;
    Engine::Asset<Engine::GameObject> m_BuffPrefab;
    Engine::Asset<Engine::GameObject> m_BuffGroupPrefab;

    virtual Engine::Transform* Transform();
    // Makes the missing anchors: "Right Attach" at (3, 0, 0) and "Left Attach", a link, at (-3, 0, 0).
    virtual void ResetToDefaults();

    // The first link, none when the chain is empty (or adopted).
    TrailObject* HeadObject();
    // An object trail took the chain.
    void OnHeadAdopted();
    const Engine::GameObject* BuffPrefab() const { return m_BuffPrefab.get(); }
    const Engine::GameObject* BuffGroupPrefab() const { return m_BuffGroupPrefab.get(); }
    TrailObject* LeftAttach() { return m_LeftAttach.Get(); }
    // The preset's own transform when none is set.
    Engine::Transform* RightAttach();
    const std::vector<Engine::Ref<TrailObject>>& TrailObjects() const { return m_TrailObjects; }
    void SetTrailObjects(std::vector<Engine::Ref<TrailObject>> trailObjects) {
        m_TrailObjects = std::move(trailObjects);
    }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(PresetObjectTrail);

    Engine::Ref<Engine::Transform> m_Transform;
    std::vector<Engine::Ref<TrailObject>> m_TrailObjects;
};

} // namespace Aerivo::Flying::Trails
