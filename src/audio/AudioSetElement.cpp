/*
 * Plays a sound by the element's settings and keeps the players it used in m_AudioPlayers, from
 * the one started longest ago to the latest. Play() settles clip, loop and volume, then reuses a
 * listed player or makes a source under the element and hands it to the AudioManager. Stop,
 * FadeOut and IsPlaying work on the live players of that list. The players are marked DontPool, so
 * they stay with the element for later plays.
 */
#include "src/audio/AudioSetElement.h"

#include "src/audio/AudioManager.h"
#include "src/audio/AudioSetElementCollection.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(PelkAudio::AudioSetElement, "PelkAudio.AudioSetElement") {
    type.Base<Engine::Behaviour>()
        .Field("AudioClip", &Self::m_AudioClip)
        .Field("AudioSource", &Self::m_AudioSource)
        .Field("Loop", &Self::m_Loop)
        .Field("MaxChannels", &Self::m_MaxChannels)
        .Field("Type", &Self::m_Type)
        .Field("UseSourceClip", &Self::m_UseSourceClip)
        .Field("UseSourceLoop", &Self::m_UseSourceLoop)
        .Field("UseSourceVolume", &Self::m_UseSourceVolume)
        .Field("Volume", &Self::m_Volume);
}

namespace PelkAudio {

void AudioSetElement::Awake() {
    // Several elements on one object need a collection to play through. Each of them runs this
    // check; the first adds the collection and the others then find it.
    if (GetComponents<AudioSetElement>().size() > 1 && !GetComponent<AudioSetElementCollection>())
        GetGameObject()->AddComponent<AudioSetElementCollection>();
}

AudioPlayer* AudioSetElement::Play() {
    AudioManager* manager = AudioManager::Instance();
    const Engine::Asset<Engine::AudioClip> clip = PlaybackClip();
    // Checked before a player is chosen, so a play without a clip does not cut off a sound that is
    // still running.
    if (!manager || !clip) return nullptr;
    const AudioSetElementPlaybackMode mode = PlaybackMode();
    const float volume = PlaybackVolume();

    AudioPlayer* player = GetExistingAudioPlayerForPlayback();
    if (player) {
        Engine::AudioSource* source = player->Source();
        ReplaceSourceAudioClip(source, clip);
        ReplaceSourceLoop(source, mode);
        // A player that was faded out is left at volume 0, so a reused one would stay silent
        // without this.
        ReplaceSourceVolume(source, volume);
        player->Play();
    } else {
        Engine::AudioSource* source = GetAudioSourceForPlayback();
        if (!source) return nullptr;
        ReplaceSourceAudioClip(source, clip);
        ReplaceSourceLoop(source, mode);
        ReplaceSourceVolume(source, volume);
        player = manager->Play(source, GetTransform());
        if (!player) return nullptr;
    }
    // Pooling a listed player would reset its source and move it away while this element still
    // refers to it.
    player->SetDontPool(true);
    // Moving the player to the end keeps the front of the list the one started longest ago, which
    // GetExistingAudioPlayerForPlayback() relies on.
    std::erase_if(m_AudioPlayers, [player](const Engine::Ref<AudioPlayer>& p) { return p.Get() == player; });
    m_AudioPlayers.emplace_back(player);
    return player;
}

AudioPlayer* AudioSetElement::FadeIn(float duration) {
    // Play() has to come first: it stops a running fade, so a fade begun before it would be lost.
    AudioPlayer* player = Play();
    if (player) player->FadeVolume(0, m_Volume, duration);
    return player;
}

void AudioSetElement::FadeOut(float duration) {
    // The -1 starts each fade at that player's current volume, so one at 0.3 sinks from 0.3 to 0
    // without a jump. The completion then stops the source, which would otherwise run on unheard.
    for (AudioPlayer* player : AudioPlayers())
        if (player->IsPlaying()) player->FadeVolume(-1, 0, duration, &AudioSetElement::OnFadeOutComplete);
}

void AudioSetElement::Stop() {
    for (AudioPlayer* player : AudioPlayers())
        player->Stop();
}

bool AudioSetElement::IsPlaying() const {
    const std::vector<AudioPlayer*> players = AudioPlayers();
    return std::any_of(players.begin(), players.end(), [](AudioPlayer* player) { return player->IsPlaying(); });
}

Engine::Asset<Engine::AudioClip> AudioSetElement::PlaybackClip() const {
    if (IsSourceType() && m_UseSourceClip) {
        const Engine::AudioSource* source = m_AudioSource.Get();
        // A missing source gives no clip and does not fall back to m_AudioClip, so Play() returns
        // null.
        return source ? source->Clip() : nullptr;
    }
    return m_AudioClip;
}

AudioSetElementPlaybackMode AudioSetElement::PlaybackMode() const {
    bool loop = m_Loop;
    if (IsSourceType() && m_UseSourceLoop) {
        const Engine::AudioSource* source = m_AudioSource.Get();
        // A missing source counts as not looping.
        loop = source && source->Loop();
    }
    return loop ? AudioSetElementPlaybackMode::Loop : AudioSetElementPlaybackMode::PlayOnce;
}

float AudioSetElement::PlaybackVolume() const {
    if (IsSourceType() && m_UseSourceVolume) {
        const Engine::AudioSource* source = m_AudioSource.Get();
        // A missing source gives full volume, not m_Volume.
        return source ? source->Volume() : 1.0f;
    }
    return m_Volume;
}

// Builds a new list of the live players and leaves m_AudioPlayers as it is, so callers can loop
// over it even if the member changes meanwhile.
std::vector<AudioPlayer*> AudioSetElement::AudioPlayers() const {
    std::vector<AudioPlayer*> players;
    for (const Engine::Ref<AudioPlayer>& ref : m_AudioPlayers)
        if (AudioPlayer* player = ref.Get(); player && !player->GetGameObject()->IsDestroyPending())
            players.push_back(player);
    return players;
}

// Players destroyed with another object (or on their own) drop out of the list instead of holding a channel.
void AudioSetElement::DropDeadPlayers() {
    std::erase_if(m_AudioPlayers, [](const Engine::Ref<AudioPlayer>& ref) {
        AudioPlayer* player = ref.Get();
        return !player || player->GetGameObject()->IsDestroyPending();
    });
}

AudioPlayer* AudioSetElement::GetExistingAudioPlayerForPlayback() {
    // Dead players go first; they would count against the channel limit, and the front one could
    // be null.
    DropDeadPlayers();
    // A limit of 0 or less counts as 1. This also guarantees that the list is not empty when its
    // front is read below, and a negative value never turns into a huge unsigned one.
    const size_t channels = static_cast<size_t>(std::max(1, m_MaxChannels));
    if (m_AudioPlayers.size() < channels) return GetStoppedAudioPlayer();
    // At the limit the player started longest ago is taken over, even while it plays. With two
    // channels and A and B started in that order, a third play restarts A and leaves the list as
    // B, A.
    return m_AudioPlayers.front().Get();
}

AudioPlayer* AudioSetElement::GetStoppedAudioPlayer() {
    for (AudioPlayer* player : AudioPlayers())
        if (!player->IsPlaying()) return player;
    return nullptr;
}

Engine::AudioSource* AudioSetElement::GetAudioSourceForPlayback() {
    if (const Engine::AudioSource* source = m_AudioSource.Get())
        return Engine::Object::Instantiate(source, GetTransform());
    return CreateAudioSourceForPlayback();
}

Engine::AudioSource* AudioSetElement::CreateAudioSourceForPlayback() {
    Engine::GameObject* object = Engine::GameObject::Create(GetGameObject()->Name());
    object->GetTransform()->SetParent(GetTransform(), false);
    Engine::AudioSource* source = object->AddComponent<Engine::AudioSource>();
    // The sound is to start with the player's Play(), after the remaining settings are in place.
    source->SetPlayOnAwake(false);
    source->SetClip(m_AudioClip);
    source->SetLoop(m_Loop);
    source->SetVolume(m_Volume);
    return source;
}

void AudioSetElement::OnFadeOutComplete(AudioPlayer* player) {
    if (player) player->Stop();
}

void AudioSetElement::ReplaceSourceAudioClip(Engine::AudioSource* source,
                                             const Engine::Asset<Engine::AudioClip>& clip) {
    if (source) source->SetClip(clip);
}

void AudioSetElement::ReplaceSourceLoop(Engine::AudioSource* source, AudioSetElementPlaybackMode mode) {
    if (source) source->SetLoop(mode == AudioSetElementPlaybackMode::Loop);
}

void AudioSetElement::ReplaceSourceVolume(Engine::AudioSource* source, float volume) {
    if (source) source->SetVolume(volume);
}

} // namespace PelkAudio
