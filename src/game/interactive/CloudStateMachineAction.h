#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"
#include "src/utils/RandomArrayIndex.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
namespace PelkCore::Resources {
class ResourceReference;
}
namespace PelkMesh {
class MeshAnimator;
class MeshAnimatorMultiplexer;
} // namespace PelkMesh
namespace Aerivo {
class BounceScale;
}
namespace Aerivo::Particles {
class Emitter;
}

namespace Aerivo::Interactive {

// A cloud that the plane flies through: it swells, plays its drop animations and drops an object from beneath it
// (taken in turn from a small pool, or a new copy each time without one) at one of its drop points, puffing its
// emitters for a while. Passing through again while "Drop" plays drops once more at once. A multiplexer among its
// children plays the animations; without one the drop states advance one per frame.
class CloudStateMachineAction : public Engine::Behaviour, public IInteractiveObjectAction {
    ENGINE_TYPE_ACCESS(CloudStateMachineAction);

public:
    enum class ActionSpawnState { Idle = 0, DropIn = 1, Drop = 2, DropOut = 3 };

    static constexpr const char* ANIMATION_IDLE = "Idle";
    static constexpr const char* ANIMATION_DROPIN = "DropIn";
    static constexpr const char* ANIMATION_DROP = "Drop";
    static constexpr const char* ANIMATION_DROPOUT = "DropOut";
    // Dropped objects sit this far in front of their drop point.
    static constexpr float DropDepth = 1.0f;
    // The swell of each drop.
    static constexpr float SwellForce = 0.25f;

    const Engine::Asset<PelkCore::Resources::ResourceReference>& SpawnObjectResourceReference() const {
        return m_SpawnObjectResourceReference;
    }
    void SetSpawnObjectResourceReference(Engine::Asset<PelkCore::Resources::ResourceReference> reference) {
        m_SpawnObjectResourceReference = std::move(reference);
    }
    bool SpawnWithRandomRotation() const { return m_SpawnWithRandomRotation; }
    void SetSpawnWithRandomRotation(bool random) { m_SpawnWithRandomRotation = random; }
    // The authored drop points, else the cloud's own transform alone.
    const std::vector<Engine::Ref<Engine::Transform>>& SpawnFrom();
    void SetSpawnFrom(std::vector<Engine::Ref<Engine::Transform>> points) { m_SpawnFrom = std::move(points); }
    int PoolAmount() const { return m_PoolAmount; }
    void SetPoolAmount(int amount) { m_PoolAmount = amount; }
    const std::vector<Engine::Ref<Aerivo::Particles::Emitter>>& ParticleEmitters() const { return m_ParticleEmitters; }
    void SetParticleEmitters(std::vector<Engine::Ref<Aerivo::Particles::Emitter>> emitters) {
        m_ParticleEmitters = std::move(emitters);
    }
    float ParticleEmittionDuration() const { return m_ParticleEmittionDuration; }
    void SetParticleEmittionDuration(float seconds) { m_ParticleEmittionDuration = seconds; }
    // The pooled copies, made at first use, each under the cloud and inactive (empty without a pool or when the
    // template does not load).
    const std::vector<Engine::Ref<Engine::GameObject>>& SpawnPool();
    Engine::Transform* Transform();
    // The shuffled order of the drop points, made at first use.
    PelkUtils::RandomArrayIndex& RandomArrayIndex();
    PelkMesh::MeshAnimatorMultiplexer* Multiplexer();
    Aerivo::BounceScale* Bounce();
    ActionSpawnState State() const { return m_State; }
    void SetState(ActionSpawnState state) { m_State = state; }
    int CurrentPoolItem() const { return m_CurrentPoolItem; }
    void SetCurrentPoolItem(int item) { m_CurrentPoolItem = item; }

    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;
    // One drop: the swell, the next object at the next drop point, and the emitters' puff.
    void Spawn();

protected:
    void Update() override;

private:
    PelkMesh::MeshAnimator* CurrentAnimator();
    bool CurrentAnimatorIsPlaying();
    void Play(const char* key);
    // A new copy of the template; none without one, and none (logged) when it does not load as an object template.
    Engine::GameObject* MakeCopy();
    // A copy for the pool, under the cloud.
    Engine::GameObject* MakePooledCopy();
    void Place(Engine::GameObject& object);
    Engine::Routine Puff();

    Engine::Asset<PelkCore::Resources::ResourceReference> m_SpawnObjectResourceReference;
    bool m_SpawnWithRandomRotation = false;
    std::vector<Engine::Ref<Engine::Transform>> m_SpawnFrom;
    bool m_SpawnFromChecked = false;
    int m_PoolAmount = 5;
    std::vector<Engine::Ref<Aerivo::Particles::Emitter>> m_ParticleEmitters;
    float m_ParticleEmittionDuration = 1.0f;
    std::vector<Engine::Ref<Engine::GameObject>> m_SpawnPool;
    bool m_SpawnPoolMade = false;
    Engine::Ref<Engine::Transform> m_Transform;
    std::optional<PelkUtils::RandomArrayIndex> m_RandomArrayIndex;
    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_Multiplexer;
    bool m_MultiplexerLookedUp = false;
    Engine::Ref<Aerivo::BounceScale> m_Bounce;
    bool m_BounceLookedUp = false;
    ActionSpawnState m_State = ActionSpawnState::Idle;
    int m_CurrentPoolItem = 0;
};

} // namespace Aerivo::Interactive
