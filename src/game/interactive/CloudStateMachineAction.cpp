/*
 * Runs a four-state cycle that drops objects from a cloud. Execute starts it from Idle, and Update
 * moves it on whenever the current animation is no longer playing: DropIn, Drop, DropOut, then
 * Idle again. The object falls as Drop gives way to DropOut, through Spawn, which also swells the
 * cloud and runs the emitters; an Execute during Drop adds a Spawn of its own. The pool, the drop
 * points and the component lookups are filled on first use and then kept.
 */
#include "src/game/interactive/CloudStateMachineAction.h"

#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/BounceScale.h"
#include "src/game/interactive/PoolRotation.h"
#include "src/game/particles/Emitter.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/routine/Seconds.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Interactive::CloudStateMachineAction::ActionSpawnState,
            "Aerivo.Interactive.CloudStateMachineAction.ActionSpawnState") {
    type.Value("Idle", Self::Idle)
        .Value("DropIn", Self::DropIn)
        .Value("Drop", Self::Drop)
        .Value("DropOut", Self::DropOut);
}

// Just the authored settings are registered; the state, the pool and the cached lookups are not.
ENGINE_TYPE(Aerivo::Interactive::CloudStateMachineAction, "Aerivo.Interactive.CloudStateMachineAction") {
    type.Base<Engine::Behaviour>()
        .Field("m_SpawnObjectResourceReference", &Self::m_SpawnObjectResourceReference)
        .Field("m_SpawnWithRandomRotation", &Self::m_SpawnWithRandomRotation)
        .Field("m_SpawnFrom", &Self::m_SpawnFrom)
        .Field("m_PoolAmount", &Self::m_PoolAmount)
        .Field("m_ParticleEmitters", &Self::m_ParticleEmitters)
        .Field("m_ParticleEmittionDuration", &Self::m_ParticleEmittionDuration);
}

namespace Aerivo::Interactive {

using State = CloudStateMachineAction::ActionSpawnState;

Engine::Transform* CloudStateMachineAction::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

const std::vector<Engine::Ref<Engine::Transform>>& CloudStateMachineAction::SpawnFrom() {
    // The fallback is added once. If a setter empties the list later it stays empty, and Place
    // turns to the cloud itself.
    if (!m_SpawnFromChecked) {
        m_SpawnFromChecked = true;
        if (m_SpawnFrom.empty()) m_SpawnFrom.push_back(Transform());
    }
    return m_SpawnFrom;
}

PelkUtils::RandomArrayIndex& CloudStateMachineAction::RandomArrayIndex() {
    // Sized from the drop points at first use, and at least 1 so that an empty list still gives an
    // index. It does not follow later changes: with three points then and two now, index 2 can
    // come up, which is why Place checks the range.
    if (!m_RandomArrayIndex) m_RandomArrayIndex.emplace(std::max(1, static_cast<int>(SpawnFrom().size())));
    return *m_RandomArrayIndex;
}

PelkMesh::MeshAnimatorMultiplexer* CloudStateMachineAction::Multiplexer() {
    // The flag makes a failed search final; otherwise a cloud without a multiplexer would search
    // its children on each Update.
    if (!m_Multiplexer && !m_MultiplexerLookedUp) {
        m_MultiplexerLookedUp = true;
        m_Multiplexer = GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>(true);
    }
    return m_Multiplexer.Get();
}

Aerivo::BounceScale* CloudStateMachineAction::Bounce() {
    if (!m_Bounce && !m_BounceLookedUp) {
        m_BounceLookedUp = true;
        m_Bounce = GetComponentInChildren<Aerivo::BounceScale>(true);
    }
    return m_Bounce.Get();
}

Engine::GameObject* CloudStateMachineAction::MakeCopy() {
    if (!m_SpawnObjectResourceReference) return nullptr; // nothing to drop: the cloud only swells and puffs
    const Engine::Asset<Engine::GameObject> original =
        PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(m_SpawnObjectResourceReference.get())
            ->AssetAs<Engine::GameObject>();
    if (!original) {
        Engine::Log::ErrorFormat("{0}: its drop template does not load as an object template; nothing is dropped",
                                 GetGameObject()->Name());
        return nullptr;
    }
    return Engine::Object::Instantiate(original.get());
}

Engine::GameObject* CloudStateMachineAction::MakePooledCopy() {
    Engine::GameObject* copy = MakeCopy();
    // Pooled objects stay under the cloud and so move with it, unlike the unpooled copies in
    // Spawn.
    if (copy) copy->GetTransform()->SetParent(Transform(), true);
    return copy;
}

const std::vector<Engine::Ref<Engine::GameObject>>& CloudStateMachineAction::SpawnPool() {
    if (!m_SpawnPoolMade) {
        // Set once and not cleared, so a later change of m_PoolAmount does not refill a pool
        // already made.
        m_SpawnPoolMade = true;
        PoolRotation::Fill(m_SpawnPool, m_PoolAmount, [this] { return MakePooledCopy(); });
    }
    return m_SpawnPool;
}

void CloudStateMachineAction::Place(Engine::GameObject& object) {
    const std::vector<Engine::Ref<Engine::Transform>>& points = SpawnFrom();
    const int index = RandomArrayIndex().Advance();
    Engine::Transform* point =
        index < static_cast<int>(points.size()) ? points[static_cast<size_t>(index)].Get() : nullptr;
    if (!point) point = Transform(); // an authored point that is gone: drop from the cloud itself
    object.GetTransform()->SetPosition(point->Position() + Engine::Vector3(0.0f, 0.0f, DropDepth));
}

void CloudStateMachineAction::Spawn() {
    if (Aerivo::BounceScale* bounce = Bounce()) bounce->Bounce(SwellForce);

    if (m_PoolAmount >= 1) {
        // Called for its side effect: the first drop fills m_SpawnPool, which is then handed to
        // TakeTurn directly.
        SpawnPool();
        if (Engine::GameObject* object =
                PoolRotation::TakeTurn(m_SpawnPool, m_CurrentPoolItem, [this] { return MakePooledCopy(); })) {
            // Off and on again, so that its own enable-time behaviour runs anew.
            object->SetActive(false);
            // Placed while inactive, so that whatever runs on enabling finds the object at its new
            // drop point.
            Place(*object);
            object->SetActive(true);
            if (m_SpawnWithRandomRotation)
                object->GetTransform()->SetEulerAngles({0.0f, 0.0f, static_cast<float>(Engine::Random::Range(0, 360))});
        }
    } else if (m_SpawnObjectResourceReference) {
        if (Engine::GameObject* copy = MakeCopy()) {
            // Hung on the root rather than on the cloud, so that the dropped object does not
            // follow the cloud's own movement.
            copy->GetTransform()->SetParent(Transform()->Root(), true);
            Place(*copy);
            copy->SetActive(true);
        }
    }

    if (!m_ParticleEmitters.empty()) {
        // Ends an earlier puff that is still waiting, whose DisableEmission would cut the new one
        // short. With a duration of 1 second and a second drop after 0.6, emission runs on to 1.6
        // instead of stopping at 1.0.
        StopAllRoutines();
        StartRoutine(Puff(), "Puff");
    }
}

Engine::Routine CloudStateMachineAction::Puff() {
    for (const auto& emitter : m_ParticleEmitters)
        if (emitter) emitter->EnableEmission();
    co_await Engine::Seconds(m_ParticleEmittionDuration);
    for (const auto& emitter : m_ParticleEmitters)
        if (emitter) emitter->DisableEmission();
}

void CloudStateMachineAction::Execute() {
    switch (m_State) {
        case State::Idle:
            // No Spawn yet: the first object falls from Update, once DropIn and Drop have both
            // finished.
            m_State = State::DropIn;
            Play(ANIMATION_DROPIN);
            break;
        case State::Drop:
            // Another pass while the drop plays: it goes on from its present frame, and one more object drops.
            if (PelkMesh::MeshAnimator* current = CurrentAnimator()) current->Stop();
            Play(ANIMATION_DROP);
            Spawn();
            break;
        // A pass during the way in or out is ignored, not queued.
        case State::DropIn:
        case State::DropOut:
            break;
    }
}

void CloudStateMachineAction::Execute(Flying::PlaneController*) {
    Execute();
}

PelkMesh::MeshAnimator* CloudStateMachineAction::CurrentAnimator() {
    PelkMesh::MeshAnimatorMultiplexer* multiplexer = Multiplexer();
    return multiplexer ? multiplexer->Animator() : nullptr;
}

bool CloudStateMachineAction::CurrentAnimatorIsPlaying() {
    PelkMesh::MeshAnimator* current = CurrentAnimator();
    return current && current->IsPlaying();
}

void CloudStateMachineAction::Play(const char* key) {
    if (PelkMesh::MeshAnimatorMultiplexer* multiplexer = Multiplexer())
        multiplexer->Play(multiplexer->GetAnimator(key));
}

void CloudStateMachineAction::Update() {
    // Without a multiplexer this does not return early: after Execute the first Update gives Drop,
    // the second DropOut with its object, the third Idle.
    if (CurrentAnimatorIsPlaying()) return;
    switch (m_State) {
        case State::Idle:
            Play(ANIMATION_IDLE);
            break;
        case State::DropIn:
            Play(ANIMATION_DROP);
            m_State = State::Drop;
            break;
        case State::Drop:
            Play(ANIMATION_DROPOUT);
            m_State = State::DropOut;
            // This drop comes even after extra ones: one more pass during Drop gives two objects
            // in all.
            Spawn();
            break;
        case State::DropOut:
            Play(ANIMATION_IDLE);
            m_State = State::Idle;
            break;
    }
}

} // namespace Aerivo::Interactive
