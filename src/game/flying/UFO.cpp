/*
 * Each Update takes one of three paths: without a target the UFO only rights itself, too far from
 * straight above the plane it drops beam and buff, otherwise it drifts, tilts, redraws the beam
 * and applies the buff. SetTarget and ClearTarget only switch the target, and the next Update acts
 * on it. m_PrevUp carries the tilt from frame to frame, and m_BuffApplied keeps the repeated apply
 * and remove calls from acting twice.
 */
#include "src/game/flying/UFO.h"

#include "src/game/flying/buffs/BuffController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Material.h"

ENGINE_TYPE(Aerivo::Flying::UFO, "Aerivo.Flying.UFO") {
    type.Base<Engine::Behaviour>()
        .Field("m_FollowEase", &Self::m_FollowEase)
        .Field("m_DestroyDistance", &Self::m_DestroyDistance)
        .Field("m_TractorBeamMaterial", &Self::m_TractorBeamMaterial)
        .Field("m_TractorBeamBuff", &Self::m_TractorBeamBuff)
        .Field("m_TractorBeamInfluenceRadius", &Self::m_TractorBeamInfluenceRadius)
        .Field("m_TractorBeamBreakOffAngle", &Self::m_TractorBeamBreakOffAngle)
        .Field("m_FlyOverPlaneOffset", &Self::m_FlyOverPlaneOffset);
}

namespace Aerivo::Flying {

Engine::Transform* UFO::OwnTransform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

// The flag remembers a failed search too, so a UFO without an audio set is searched once and stays
// silent.
PelkAudio::AudioSet* UFO::Audio() {
    if (!m_AudioLookedUp) {
        m_Audio = GetComponent<PelkAudio::AudioSet>();
        m_AudioLookedUp = true;
    }
    return m_Audio.Get();
}

TractorBeam* UFO::GetTractorBeam() {
    if (!m_TractorBeam) {
        m_TractorBeam = Engine::GameObject::Create()->AddComponent<TractorBeam>();
        m_TractorBeam->Init(m_TractorBeamMaterial);
    }
    return m_TractorBeam.Get();
}

// Zero points and a zero side vector hide the beam, and the next UpdateBeam call with real
// positions brings it back.
void UFO::HideBeam() {
    GetTractorBeam()->UpdateBeam(Engine::Vector3::Zero(), Engine::Vector3::Zero(), Engine::Vector3::Zero());
}

void UFO::SetTarget(PlaneController* plane) {
    m_BeamTarget = plane;
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play(HumName);
}

// The buff goes first because RemoveBuff hands m_BeamTarget to the controller, which would get
// null once the target is cleared.
void UFO::ClearTarget() {
    RemoveBuff();
    m_BeamTarget = nullptr;
    HideBeam();
    if (PelkAudio::AudioSet* audio = Audio()) audio->Stop(HumName);
}

void UFO::ApplyBuff() {
    // Without a buff template there is nothing to apply; without a buff coming back nothing was applied, and the
    // next frame tries again.
    if (m_BuffApplied || !m_TractorBeamBuff || !m_BeamTarget) return;
    Buffs::IBuff* buff = Buffs::BuffController::Instance()->ApplyBuff(
        m_BeamTarget.Get(), OwnTransform(), m_TractorBeamBuff->GetGameObject(), GetGameObject());
    if (!buff) return;
    m_BuffApplied = true;
    m_CurrentBuff = buff;
    // A buff without a transform or without the pull component still counts as applied; it just
    // gets no caster.
    if (Engine::Transform* object = buff->Transform())
        if (auto* pull =
                object->GetGameObject()->GetComponentInChildren<Buffs::SpeedBuffRelativeDistanceFromObject>(true))
            pull->InitializeAndApply(OwnTransform());
}

// Flag and reference are cleared before the controller is called, so a nested call returns at
// once. A buff that is already gone only resets the flag, which lets ApplyBuff work again.
void UFO::RemoveBuff() {
    if (!m_BuffApplied) return;
    m_BuffApplied = false;
    Buffs::IBuff* buff = m_CurrentBuff.Get();
    m_CurrentBuff = nullptr;
    if (buff) Buffs::BuffController::Instance()->RemoveBuff(buff, m_BeamTarget.Get());
}

// Covers a share of the remaining way each frame: at 0.02 s that is 0.1, so the turn slows as it
// nears upright.
void UFO::ResetUpUpdate() {
    Engine::Transform* transform = OwnTransform();
    transform->SetUp(Engine::Vector3::Lerp(m_PrevUp, Engine::Vector3::Up(), Engine::Time::DeltaTime() * 5.0f));
    m_PrevUp = transform->Up();
}

void UFO::Start() {
    Engine::Transform* beam = GetTractorBeam()->GetTransform();
    beam->SetParent(OwnTransform(), false);
    beam->SetLocalPosition(Engine::Vector3::Zero());
    m_BuffApplied = false;
}

void UFO::Update() {
    PlaneController* plane = m_BeamTarget.Get();
    if (!plane) {
        ResetUpUpdate();
        return;
    }
    Engine::Transform* transform = OwnTransform();
    Engine::Transform* planeTransform = plane->GetTransform();
    const float delta = Engine::Time::DeltaTime();

    // Saved before LookAt and SetForward overwrite the orientation, because both the tilt below
    // and ResetUpUpdate start from it.
    m_PrevUp = transform->Up();
    transform->LookAt(planeTransform->Position());
    const Engine::Vector3 forward = transform->Forward();
    // Dropping z keeps the tilt in the plane of flight, so depth between UFO and plane does not
    // count in the angle below.
    transform->SetForward(Engine::Vector3(forward.x, forward.y, 0.0f));
    const Engine::Vector3 u = -transform->Forward();

    // u points from the plane to the UFO. With the UFO 2 to the side and 1 above, the angle is
    // about 63 degrees, past the default 60, so the beam breaks off. The target is kept, so the
    // beam returns by itself once the angle fits.
    if (Engine::Vector3::Angle(Engine::Vector3::Up(), u) > m_TractorBeamBreakOffAngle) {
        HideBeam();
        ResetUpUpdate();
        RemoveBuff();
        return;
    }

    const Engine::Vector3 hover = planeTransform->Position() + m_FlyOverPlaneOffset;
    const Engine::Vector3 position = transform->Position();
    // With ease 0.1 and a frame of 0.02 s the UFO covers 0.002 of the gap, or 0.02 units of a gap
    // of 10.
    transform->SetPosition(position + (hover - position) * (m_FollowEase * delta));

    transform->SetUp(Engine::Vector3::Lerp(m_PrevUp, u, delta * 5.0f));

    Engine::Vector3 right = planeTransform->Right();
    // When the plane is upside down relative to the UFO its right axis points the other way, so it
    // is flipped to keep the beam's sides from swapping.
    if (Engine::Vector3::Angle(transform->Up(), planeTransform->Up()) > 90.0f) right = -right;
    GetTractorBeam()->UpdateBeam(transform->Position(), planeTransform->Position(), right);

    ApplyBuff();
}

} // namespace Aerivo::Flying
