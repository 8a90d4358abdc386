#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Aerivo::Interactive {

// An object eaten bite by bite: each start shows one more bite mask, and the start after the last mask eats the
// object. Every bite leaves a burst of crumbs of the authored colour.
class InteractiveObjectEdibleObjectAction : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    static constexpr const char* ColorProperty = "_Color";

    const std::vector<Engine::Ref<Engine::GameObject>>& Masks() const { return m_Masks; }
    void SetMasks(std::vector<Engine::Ref<Engine::GameObject>> masks) { m_Masks = std::move(masks); }
    const Engine::Asset<Engine::GameObject>& EatParticleSystemPrefab() const { return m_EatParticleSystemPrefab; }
    void SetEatParticleSystemPrefab(Engine::Asset<Engine::GameObject> prefab) {
        m_EatParticleSystemPrefab = std::move(prefab);
    }
    Engine::Color ParticleColor() const { return m_ParticleColor; }
    void SetParticleColor(const Engine::Color& color) { m_ParticleColor = color; }
    Engine::Transform* Transform();
    int CurrentIndex() const { return m_CurrentIndex; }
    void SetCurrentIndex(int index) { m_CurrentIndex = index; }

    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectEdibleObjectAction);

    void SpawnCrumbs(const Engine::Vector3& position, bool eaten);

    std::vector<Engine::Ref<Engine::GameObject>> m_Masks;
    Engine::Asset<Engine::GameObject> m_EatParticleSystemPrefab;
    Engine::Color m_ParticleColor = Engine::Color(1, 1, 1, 1);
    Engine::Ref<Engine::Transform> m_Transform;
    int m_CurrentIndex = 0;
};

} // namespace Aerivo::Interactive
