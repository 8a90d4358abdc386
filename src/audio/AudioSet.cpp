/*
 * Turns a sound name into an object and passes the call on to it. Playing, stopping, fading and
 * the playing check all ask for a collection first and for a single element second. Both lookups
 * go through the name map that TransformsByName() fills on first use.
 */
#include "src/audio/AudioSet.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkAudio::AudioSet, "PelkAudio.AudioSet") {
    type.Base<Engine::Behaviour>();
}

namespace PelkAudio {

AudioPlayer* AudioSet::Play(std::string_view name) {
    // Names are gathered from elements, so an object with a collection has an element as well;
    // asking for the element first would bypass the collection.
    if (AudioSetElementCollection* collection = CollectionByName(name)) return collection->Play();
    if (AudioSetElement* element = ElementByName(name)) return element->Play();
    return nullptr;
}

void AudioSet::Stop(std::string_view name) {
    if (AudioSetElementCollection* collection = CollectionByName(name))
        collection->Stop();
    else if (AudioSetElement* element = ElementByName(name))
        element->Stop();
}

bool AudioSet::IsPlaying(std::string_view name) {
    if (AudioSetElementCollection* collection = CollectionByName(name)) return collection->IsPlaying();
    if (AudioSetElement* element = ElementByName(name)) return element->IsPlaying();
    return false;
}

AudioPlayer* AudioSet::FadeIn(std::string_view name, float duration) {
    if (AudioSetElementCollection* collection = CollectionByName(name)) return collection->FadeIn(duration);
    if (AudioSetElement* element = ElementByName(name)) return element->FadeIn(duration);
    return nullptr;
}

void AudioSet::FadeOut(std::string_view name, float duration) {
    if (AudioSetElementCollection* collection = CollectionByName(name))
        collection->FadeOut(duration);
    else if (AudioSetElement* element = ElementByName(name))
        element->FadeOut(duration);
}

const AudioSet::NameMap& AudioSet::TransformsByName() {
    if (!m_NamesGathered) {
        // A flag marks the search as done, not a filled map, so a set without sounds is not
        // searched again on each call. An object renamed later keeps its old name here.
        m_NamesGathered = true;
        // Hierarchy order, active objects only; emplace keeps the first object of a name.
        for (AudioSetElement* element : GetComponentsInChildren<AudioSetElement>())
            m_TransformsByName.emplace(element->GetGameObject()->Name(), element->GetTransform());
    }
    return m_TransformsByName;
}

Engine::Transform* AudioSet::TransformByName(std::string_view name) {
    const NameMap& names = TransformsByName();
    // The map's transparent comparison lets the view be looked up without building a string.
    const auto it = names.find(name);
    // When the object has been destroyed since, its Ref gives null, the same answer as for an
    // unknown name.
    return it == names.end() ? nullptr : it->second.Get();
}

AudioSetElementCollection* AudioSet::CollectionByName(std::string_view name) {
    Engine::Transform* transform = TransformByName(name);
    return transform ? transform->GetComponent<AudioSetElementCollection>() : nullptr;
}

AudioSetElement* AudioSet::ElementByName(std::string_view name) {
    Engine::Transform* transform = TransformByName(name);
    return transform ? transform->GetComponent<AudioSetElement>() : nullptr;
}

} // namespace PelkAudio
