#pragma once

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSetElementCollection.h"
#include "src/game/interactive/VolcanoPuffPuffSpawnPosition.h"
#include "src/touch/ITouchAreaObserver.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Interactive {

// A puff of smoke rising from a volcano, faster and faster, that bursts into smaller puffs when the plane or a
// finger touches it or when it climbs to m_MaxHeight. A burst puff is only deactivated: enabled again, it picks a
// new look.
class VolcanoPuff : public Engine::Behaviour, public PelkTouch::ITouchAreaObserver {
    ENGINE_TYPE_ACCESS(VolcanoPuff);

public:
    static constexpr float EnabledScale = 0.3f;

    void Explode();
    void PlaySound();
    // The burst points under the current variant; none when no variant was chosen.
    std::vector<VolcanoPuffPuffSpawnPosition*> PuffSpawnPositions() const;
    // The player kept for the burst sound, taken from the collection's first play and moved under the flying scene
    // so that it outlives the puff.
    PelkAudio::AudioPlayer* AudioPlayer();

    void OnTouchCancelled(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchDown(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchEnter(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchExit(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchUp(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}

    float CharacterPuffProbability() const { return m_CharacterPuffProbability; }
    void SetCharacterPuffProbability(float probability) { m_CharacterPuffProbability = probability; }
    const std::vector<Engine::Ref<Engine::GameObject>>& CharacterPuffs() const { return m_CharacterPuffs; }
    void SetCharacterPuffs(std::vector<Engine::Ref<Engine::GameObject>> puffs) { m_CharacterPuffs = std::move(puffs); }
    const std::vector<Engine::Ref<Engine::GameObject>>& NormalPuffs() const { return m_NormalPuffs; }
    void SetNormalPuffs(std::vector<Engine::Ref<Engine::GameObject>> puffs) { m_NormalPuffs = std::move(puffs); }
    const Engine::Asset<Engine::GameObject>& PuffPrefab() const { return m_PuffPrefab; }
    void SetPuffPrefab(Engine::Asset<Engine::GameObject> prefab) { m_PuffPrefab = std::move(prefab); }
    const Engine::Vector3& RandomVelocityMin() const { return m_RandomVelocityMin; }
    void SetRandomVelocityMin(const Engine::Vector3& velocity) { m_RandomVelocityMin = velocity; }
    const Engine::Vector3& RandomVelocityMax() const { return m_RandomVelocityMax; }
    void SetRandomVelocityMax(const Engine::Vector3& velocity) { m_RandomVelocityMax = velocity; }
    float GravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale) { m_GravityScale = scale; }
    // The share of the velocity kept each frame.
    float Drag() const { return 1 - m_Drag; }
    void SetDrag(float drag) { m_Drag = drag; }
    float MaxHeight() const { return m_MaxHeight; }
    void SetMaxHeight(float height) { m_MaxHeight = height; }
    PelkAudio::AudioSetElementCollection* AudioElementCollection() const { return m_AudioElementCollection.Get(); }
    void SetAudioElementCollection(PelkAudio::AudioSetElementCollection* collection) {
        m_AudioElementCollection = collection;
    }
    Engine::Transform* Transform();
    const Engine::Vector3& Velocity() const { return m_Velocity; }
    void SetVelocity(const Engine::Vector3& velocity) { m_Velocity = velocity; }
    Engine::GameObject* CurrentPuff() const { return m_CurrentPuff.Get(); }

protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnDestroy() override;

private:
    float m_CharacterPuffProbability = 0.25f;
    std::vector<Engine::Ref<Engine::GameObject>> m_CharacterPuffs;
    std::vector<Engine::Ref<Engine::GameObject>> m_NormalPuffs;
    Engine::Asset<Engine::GameObject> m_PuffPrefab;
    Engine::Vector3 m_RandomVelocityMin{0, 0, 0};
    Engine::Vector3 m_RandomVelocityMax{0, 0.1f, 0};
    float m_GravityScale = -0.05f;
    float m_Drag = 0.0f;
    float m_MaxHeight = 40.0f;
    Engine::Ref<PelkAudio::AudioSetElementCollection> m_AudioElementCollection;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<PelkAudio::AudioPlayer> m_AudioPlayer;
    Engine::Vector3 m_Velocity{};
    Engine::Ref<Engine::GameObject> m_CurrentPuff;
};

} // namespace Aerivo::Interactive
