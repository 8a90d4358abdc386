/*
 * Runs one puff from activation to burst. OnEnable draws a velocity and shows one variant, Update
 * moves the puff, and height, plane contact and touch all end in Explode, which spawns the smaller
 * puffs, plays the sound and deactivates the object. Velocity, scale and variant are set anew at
 * each activation, while the cached transform and audio player carry over.
 */
#include "src/game/interactive/VolcanoPuff.h"

#include "src/game/flying/FlyingSceneController.h"
#include "src/game/interactive/PlaneContact.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Physics2D.h"

ENGINE_TYPE(Aerivo::Interactive::VolcanoPuff, "Aerivo.Interactive.VolcanoPuff") {
    type.Base<Engine::Behaviour>()
        .Field("m_CharacterPuffProbability", &Self::m_CharacterPuffProbability)
        .Field("m_CharacterPuffs", &Self::m_CharacterPuffs)
        .Field("m_NormalPuffs", &Self::m_NormalPuffs)
        .Field("m_PuffPrefab", &Self::m_PuffPrefab)
        .Field("m_RandomVelocityMin", &Self::m_RandomVelocityMin)
        .Field("m_RandomVelocityMax", &Self::m_RandomVelocityMax)
        .Field("m_GravityScale", &Self::m_GravityScale)
        .Field("m_Drag", &Self::m_Drag)
        .Field("m_MaxHeight", &Self::m_MaxHeight)
        .Field("m_AudioElementCollection", &Self::m_AudioElementCollection);
}

namespace Aerivo::Interactive {

namespace {

// A uniform pick; none from an empty list.
Engine::GameObject* Pick(const std::vector<Engine::Ref<Engine::GameObject>>& variants) {
    if (variants.empty()) return nullptr;
    // Needs an integer Range that leaves out its upper bound: with three variants the index must
    // be 0, 1 or 2.
    return variants[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(variants.size())))].Get();
}

} // namespace

Engine::Transform* VolcanoPuff::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void VolcanoPuff::OnEnable() {
    // In units per frame, as Update adds it to the position unscaled. The z bounds are ignored, so
    // the puff stays in its plane.
    m_Velocity = {Engine::Random::Range(m_RandomVelocityMin.x, m_RandomVelocityMax.x),
                  Engine::Random::Range(m_RandomVelocityMin.y, m_RandomVelocityMax.y), 0};
    Transform()->SetLocalScale({EnabledScale, EnabledScale, EnabledScale});
    // The variant of the previous activation is still switched on, because Explode deactivates
    // only the puff itself; without this pass two could show at once.
    for (const auto* variants : {&m_CharacterPuffs, &m_NormalPuffs})
        for (const Engine::Ref<Engine::GameObject>& variant : *variants)
            if (variant) variant->SetActive(false);
    const bool character = Engine::Random::Value() < m_CharacterPuffProbability;
    // An empty list is not replaced by the other one: m_CurrentPuff is then null and no variant is
    // shown.
    m_CurrentPuff = Pick(character ? m_CharacterPuffs : m_NormalPuffs);
    if (m_CurrentPuff) m_CurrentPuff->SetActive(true);
}

void VolcanoPuff::Update() {
    Engine::Transform* transform = Transform();
    if (transform->Position().y >= m_MaxHeight) {
        Explode();
        return;
    }
    const Engine::Vector2 gravity = Engine::Physics2D::Gravity();
    // The negative default scale turns downward gravity into lift: with gravity -9.81, -0.05 and a
    // frame of 0.02 s, y gains 0.00981 per frame.
    m_Velocity += Engine::Vector3{gravity.x, gravity.y, 0} * (m_GravityScale * Engine::Time::DeltaTime());
    // Applied once per frame whatever its duration; the default m_Drag of 0 multiplies by 1 and
    // takes nothing away.
    m_Velocity = m_Velocity * Drag();
    transform->SetPosition(transform->Position() + m_Velocity);
}

void VolcanoPuff::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (PlaneContact::AnyCollider(other)) Explode();
}

void VolcanoPuff::OnTouchDown(PelkTouch::TouchArea&, PelkTouch::Touch&) {
    Explode();
}

std::vector<VolcanoPuffPuffSpawnPosition*> VolcanoPuff::PuffSpawnPositions() const {
    if (!m_CurrentPuff) return {};
    return m_CurrentPuff->GetComponentsInChildren<VolcanoPuffPuffSpawnPosition>(true);
}

void VolcanoPuff::Explode() {
    // A puff with no variant to show bursts into nothing.
    if (m_PuffPrefab)
        for (VolcanoPuffPuffSpawnPosition* marker : PuffSpawnPositions())
            Engine::Object::Instantiate(m_PuffPrefab.get(), marker->Transform()->Position(),
                                        Engine::Quaternion::Identity());
    PlaySound();
    GetGameObject()->SetActive(false);
}

PelkAudio::AudioPlayer* VolcanoPuff::AudioPlayer() {
    // If the collection yields no player, the member stays null and the next call tries again.
    // Without a flying scene the player keeps the parent it has.
    if (!m_AudioPlayer && m_AudioElementCollection) {
        m_AudioPlayer = m_AudioElementCollection->Play();
        if (m_AudioPlayer)
            if (Aerivo::Flying::FlyingSceneController* scene = Aerivo::Flying::FlyingSceneController::Current())
                m_AudioPlayer->GetTransform()->SetParent(scene->GetTransform(), true);
    }
    return m_AudioPlayer.Get();
}

void VolcanoPuff::PlaySound() {
    if (!m_AudioElementCollection) return;
    if (PelkAudio::AudioPlayer* player = AudioPlayer()) {
        // Once under the scene the player no longer follows the puff, so it is brought to the
        // collection's position for each burst.
        player->GetTransform()->SetPosition(m_AudioElementCollection->GetTransform()->Position());
        player->Play();
    }
}

void VolcanoPuff::OnDestroy() {
    // A player moved under the scene is no longer among this object's children and has to be
    // destroyed separately.
    if (m_AudioPlayer) Engine::Object::Destroy(m_AudioPlayer->GetGameObject());
}

} // namespace Aerivo::Interactive
