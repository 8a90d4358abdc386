/*
 * Hands out players for clips and sources, takes finished ones back and fades the master volume. A
 * clip goes through FindAudioPlayer or CreateAudioPlayer, is placed under its parent and started;
 * PoolAudioPlayer later returns the player to the inactive holder. A source given by the caller
 * skips the pool altogether. Access runs through Instance(), which shares s_Instance with Awake
 * and is shut off by s_State once the application quits.
 */
#include "src/audio/AudioManager.h"

#include "src/audio/VolumeFade.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadTimeRoutines.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(PelkAudio::AudioManager, "PelkAudio.AudioManager") {
    type.Base<Engine::Behaviour>();
}

namespace PelkAudio {

namespace {

Engine::Ref<AudioManager> s_Instance;
AudioManagerState s_State = AudioManagerState::Unknown;

// A Quit left in s_State would keep Instance() returning null, so both statics are cleared
// together.
void ResetAudioManager() {
    s_Instance = nullptr;
    s_State = AudioManagerState::Unknown;
}

} // namespace

AudioManager* AudioManager::Instance() {
    // Also when no manager was there to hear the quit notification.
    if (Engine::Application::IsQuitting()) s_State = AudioManagerState::Quit;
    if (s_State == AudioManagerState::Quit) return nullptr;
    AudioManager* instance = s_Instance.Get();
    // An instance already marked for destruction counts as missing, since it would vanish under
    // the caller; the search below skips such objects for the same reason.
    if (instance && !instance->IsDestroyPending()) return instance;
    for (AudioManager* found : Engine::Object::FindObjectsOfType<AudioManager>())
        if (!found->IsDestroyPending() && !found->GetGameObject()->IsDestroyPending()) {
            s_Instance = found;
            return found;
        }
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    instance = object->AddComponent<AudioManager>();
    Engine::Object::DontDestroyOnLoad(object);
    s_Instance = instance;
    return instance;
}

void AudioManager::InitializeOnLoad() {
    Instance();
}

AudioManagerState AudioManager::State() {
    return s_State;
}

// Setting Unknown lifts a Quit only while the application is not quitting; otherwise the next
// Instance() call puts Quit back.
void AudioManager::SetState(AudioManagerState state) {
    s_State = state;
}

void AudioManager::Awake() {
    AudioManager* current = s_Instance.Get();
    if (current && current != this && !current->IsDestroyPending()) {
        // A second manager removes its whole object, not just this component. Returning here keeps
        // it from replacing s_Instance or gaining a listener of its own.
        Destroy(GetGameObject());
        return;
    }
    s_Instance = this;
    if (!GetComponent<Engine::AudioListener>()) GetGameObject()->AddComponent<Engine::AudioListener>();
}

void AudioManager::OnApplicationQuit() {
    s_State = AudioManagerState::Quit;
}

float AudioManager::Volume() const {
    return Engine::AudioListener::Volume();
}

void AudioManager::SetVolume(float volume) {
    Engine::AudioListener::SetVolume(volume);
}

// The holder is made again when it was destroyed or is about to be, so callers always get a
// transform that can take children.
Engine::Transform* AudioManager::AudioPlayerPool() {
    if (Engine::Transform* pool = m_AudioPlayerPool.Get(); pool && !pool->GetGameObject()->IsDestroyPending())
        return pool;
    Engine::GameObject* object = Engine::GameObject::Create(PoolName);
    Engine::Transform* pool = object->GetTransform();
    pool->SetParent(GetTransform(), false);
    pool->SetLocalPosition(Engine::Vector3::Zero());
    pool->SetLocalRotation(Engine::Quaternion::Identity());
    pool->SetLocalScale(Engine::Vector3::One());
    // Everything under an inactive parent is inactive too, so idle players get no Update until
    // they are moved out.
    object->SetActive(false);
    m_AudioPlayerPool = pool;
    return pool;
}

AudioPlayer* AudioManager::Play(const Engine::Asset<Engine::AudioClip>& clip, Engine::Transform* parent) {
    if (!clip) return nullptr;
    AudioPlayer* player = FindAudioPlayer();
    if (!player) player = CreateAudioPlayer();
    // The player leaves the inactive holder before it starts; if it stayed there, its Update would
    // not run and the end of the clip would go unnoticed.
    ParentAudioPlayer(player, parent);
    Engine::AudioSource* source = player->Source();
    source->SetClip(clip);
    source->SetTime(0);
    player->Play();
    return player;
}

AudioPlayer* AudioManager::Play(Engine::AudioSource* source, Engine::Transform* parent) {
    if (!source || !source->Clip()) return nullptr;
    AudioPlayer* player = source->GetComponent<AudioPlayer>();
    if (!player) player = source->GetGameObject()->AddComponent<AudioPlayer>();
    // This moves the object of the source itself: under the parent, or under the manager when none
    // is given, with its local transform reset.
    ParentAudioPlayer(player, parent);
    // Without this, the end of playback would send the caller's object to the pool and wipe its
    // clip and settings.
    player->SetDontPool(true);
    player->Play();
    return player;
}

void AudioManager::PoolAudioPlayer(AudioPlayer* player) {
    if (!player) {
        Engine::Log::Error("AudioManager.PoolAudioPlayer was given no player.", this);
        return;
    }
    // Resetting a source that still plays marks the player for return once more; the mark is
    // harmless in the pool because Play() clears it before the next use.
    player->ResetAudioSource();
    // The next user of a pooled player must not be called back for the last one's playback.
    player->SetPlaybackCompleteDelegate({});
    player->Transform()->SetParent(AudioPlayerPool(), false);
}

void AudioManager::FadeVolume(float from, float to, float duration, AudioPlayer::Delegate completion) {
    VolumeFadeParameters parameters;
    parameters.completion = std::move(completion);
    parameters.duration = duration;
    // FadeOut passes -1, so with the master volume at 0.4 the fade runs from 0.4 to 0 instead of
    // jumping to a fixed start.
    parameters.from = (from < 0 || std::isnan(from)) ? Volume() : from;
    parameters.to = to;
    // Two fades running at once would both write the master volume in each frame, so the old one
    // is stopped by its shared name first.
    StopRoutine(VolumeFade::RoutineName);
    StartRoutine(VolumeFade::Run(
                     std::move(parameters), [](float volume) { Engine::AudioListener::SetVolume(volume); }, nullptr),
                 VolumeFade::RoutineName);
}

// The first live player in the holder: players return to its end, so this one has been idle longest. Objects
// that are being destroyed, or that are not players, are passed over rather than blocking the pool.
AudioPlayer* AudioManager::FindAudioPlayer() {
    for (Engine::Transform* child : AudioPlayerPool()->Children()) {
        Engine::GameObject* object = child->GetGameObject();
        if (object->IsDestroyPending()) continue;
        if (AudioPlayer* player = object->GetComponent<AudioPlayer>(); player && !player->IsDestroyPending())
            return player;
    }
    return nullptr;
}

AudioPlayer* AudioManager::CreateAudioPlayer() {
    Engine::GameObject* object = Engine::GameObject::Create("AudioPlayer");
    object->GetTransform()->SetParent(AudioPlayerPool(), false);
    AudioPlayer* player = object->AddComponent<AudioPlayer>();
    // Called for its side effect: it adds the audio source now, while the player is still in the
    // pool.
    player->Source();
    return player;
}

void AudioManager::ParentAudioPlayer(AudioPlayer* player, Engine::Transform* parent) {
    if (!player) return;
    Engine::Transform* transform = player->Transform();
    // The local transform is kept on the move and then reset, so the player ends up exactly at its
    // parent: under a parent at (3, 0, 0) it sits at (3, 0, 0).
    transform->SetParent(parent ? parent : GetTransform(), false);
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    transform->SetLocalScale(Engine::Vector3::One());
}

} // namespace PelkAudio

ENGINE_STATIC_RESET(PelkAudio::ResetAudioManager);
// Running after the scene has loaded lets Instance() find a manager placed in that scene before it
// makes a new one.
ENGINE_LOAD_TIME_ROUTINE(AfterSceneLoad, 10, PelkAudio::AudioManager::InitializeOnLoad);
