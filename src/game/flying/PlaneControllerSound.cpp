/*
 * Plays the plane's named sounds and animations and shapes the engine and dive loops to its
 * flight. All sounds go through one AudioSet, and without it they are silently skipped. The gas
 * and dive players are remembered while their loops run: PlayGasSound and PlayIdleSound swap the
 * engine loops, UpdateGasPitch bends the running gas loop, and UpdateDiveSound starts and ends the
 * dive.
 */
#include "src/game/flying/PlaneController.h"

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSet.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"

namespace Aerivo::Flying {

namespace {

using Engine::Mathf;
using Engine::Vector2;

constexpr float RevInterval = 1.0f;
constexpr float DiveAltitude = 12.0f;

} // namespace

// --- looks and sounds ---------------------------------------------------------------------------------------------

PelkAudio::AudioSet* PlaneController::Audio() {
    // The flag limits the search to one attempt, so a plane without sounds does not repeat it on
    // every call.
    if (!m_Audio && !m_AudioSearched) {
        m_Audio = GetComponentInChildren<PelkAudio::AudioSet>();
        m_AudioSearched = true;
    }
    return m_Audio.Get();
}

void PlaneController::PlaySound(const char* name) {
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play(name);
}

void PlaneController::StopSound(const char* name) {
    // A gas loop stopped outright is over: the next throttle fades a new one in.
    if (std::string_view(name) == "Gas") m_GasAudioPlayer = nullptr;
    if (PelkAudio::AudioSet* audio = Audio()) audio->Stop(name);
}

void PlaneController::PlayAnimation(const char* name) {
    if (!m_Mux) return;
    // An unknown name leaves the current animation running.
    if (PelkMesh::MeshAnimator* animator = m_Mux->GetAnimator(name)) m_Mux->Play(animator, 0);
}

void PlaneController::StopAnimation() {
    if (m_Mux && m_Mux->Animator()) m_Mux->Stop(m_Mux->Animator());
}

PelkAudio::AudioPlayer* PlaneController::GasAudioPlayer() const {
    return m_GasAudioPlayer.Get();
}

PelkAudio::AudioPlayer* PlaneController::DiveAudioPlayer() const {
    return m_DiveAudioPlayer.Get();
}

void PlaneController::PlayIdleSound() {
    PelkAudio::AudioSet* audio = Audio();
    if (!audio) return;
    if (audio->IsPlaying("Gas")) {
        audio->FadeOut("Gas", 0.5f);
        // Dropped while the loop is still fading out, so that the next PlayGasSound starts a fresh
        // one.
        m_GasAudioPlayer = nullptr;
    }
    audio->FadeIn("Idle", 0.5f);
}

void PlaneController::PlayGasSound(bool rev) {
    PelkAudio::AudioSet* audio = Audio();
    if (!audio) return;
    if (audio->IsPlaying("Idle")) audio->FadeOut("Idle", 0.25f);
    if (rev) PlayRevSound();
    // A remembered player means the loop is already on, so repeated calls do not stack a second
    // one.
    if (!m_GasAudioPlayer) m_GasAudioPlayer = audio->FadeIn("Gas", 0.25f);
}

void PlaneController::PlayRevSound() {
    const float now = Engine::Time::Time();
    // A rev at 10.0 seconds blocks another at 10.8, while one at 11.2 plays.
    if (now <= m_LastRevAudioPlayTime + RevInterval) return;
    PlaySound("Rev");
    m_LastRevAudioPlayTime = now;
}

void PlaneController::UpdateGasPitch() {
    PelkAudio::AudioPlayer* gas = m_GasAudioPlayer.Get();
    if (!gas || !gas->IsPlaying()) return;
    const float y = Nose().y;
    // Climbing lowers the pitch and diving raises it: a nose y of 0.5 gives 0.9, and -0.5 gives
    // 1.1.
    const float tilt = y >= 0.0f ? Mathf::Lerp(1.0f, 0.8f, y) : Mathf::Lerp(1.0f, 1.2f, -y);
    float speed =
        m_TargetSpeed > 0.0f ? Mathf::Clamp(m_ActualVelocity.Magnitude() / m_TargetSpeed, 0.75f, 1.25f) : 1.0f;
    if (IsLanding()) speed *= 0.75f;
    // The product is limited again: level flight at target speed while landing gives 0.75, which
    // becomes 0.8.
    gas->Source()->SetPitch(Mathf::Clamp(tilt * speed, 0.8f, 1.2f));
}

void PlaneController::UpdateDiveSound() {
    if (m_DiveAudioPlayer && !m_DiveAudioPlayer->IsPlaying()) m_DiveAudioPlayer = nullptr;
    const float v2 = m_ActualVelocity.SqrMagnitude();
    const Vector2 velocity = Velocity();
    if (PelkAudio::AudioPlayer* dive = m_DiveAudioPlayer.Get()) {
        // Ends at a lower speed than it starts, so the sound does not flicker at the limit. With
        // an active flight speed of 10 it starts above 15 while falling faster than 10.5, and
        // fades once the speed is under 13.5 or the fall slower than 9.45. Altitude matters only
        // for the start.
        const float s = 1.35f * m_ActiveFlightSpeed;
        if (v2 < s * s || velocity.y > -0.7f * s) {
            dive->FadeVolume(dive->Volume(), 0.0f, 0.5f);
            m_DiveAudioPlayer = nullptr;
        }
        return;
    }
    const float s = 1.5f * m_ActiveFlightSpeed;
    if (v2 > s * s && velocity.y < -0.7f * s && Altitude() > DiveAltitude) {
        if (PelkAudio::AudioSet* audio = Audio()) m_DiveAudioPlayer = audio->FadeIn("Dive", 1.0f);
    }
}

} // namespace Aerivo::Flying
