/*
 * Picks one of several sound elements on the same object and passes play and fade calls on to it.
 * A play or fade-in asks for an element by mode, which may move the shared index; a fade-out reads
 * the index without moving it. Stopping and the playing test go over the whole list instead, since
 * earlier picks may still sound.
 */
#include "src/audio/AudioSetElementCollection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(PelkAudio::AudioSetElementCollection::Modes, "PelkAudio.AudioSetElementCollection.Modes") {
    type.Value("Cycle", Self::Cycle)
        .Value("RandomOnEnable", Self::RandomOnEnable)
        .Value("RandomOnPlay", Self::RandomOnPlay);
}

ENGINE_TYPE(PelkAudio::AudioSetElementCollection, "PelkAudio.AudioSetElementCollection") {
    type.Base<Engine::Behaviour>().Field("Mode", &Self::m_Mode).Method("PlayCallback", &Self::PlayCallback);
}

namespace PelkAudio {

// Drawn in Cycle mode too, and NextElement steps before it plays, so a cycle starts one past the
// drawn element.
void AudioSetElementCollection::OnEnable() {
    m_ElementIndex = RandomElementIndex();
}

AudioPlayer* AudioSetElementCollection::Play() {
    AudioSetElement* element = ElementToPlay();
    return element ? element->Play() : nullptr;
}

AudioPlayer* AudioSetElementCollection::FadeIn(float duration) {
    AudioSetElement* element = ElementToPlay();
    return element ? element->FadeIn(duration) : nullptr;
}

void AudioSetElementCollection::FadeOut(float duration) {
    if (AudioSetElement* element = CurrentElement()) element->FadeOut(duration);
}

void AudioSetElementCollection::Stop() {
    for (const Engine::Ref<AudioSetElement>& element : Elements())
        if (element) element->Stop();
}

bool AudioSetElementCollection::IsPlaying() {
    const auto& elements = Elements();
    return std::any_of(elements.begin(), elements.end(),
                       [](const Engine::Ref<AudioSetElement>& element) { return element && element->IsPlaying(); });
}

AudioSetElement* AudioSetElementCollection::ElementToPlay() {
    switch (m_Mode) {
        case Modes::Cycle:
            return NextElement();
        case Modes::RandomOnEnable:
            return CurrentElement();
        case Modes::RandomOnPlay:
            return RandomElement();
    }
    return nullptr;
}

AudioSetElement* AudioSetElementCollection::CurrentElement() {
    const auto& elements = Elements();
    // SetElementIndex accepts any int and an empty list still draws index 0, so the range is
    // tested here.
    if (m_ElementIndex < 0 || m_ElementIndex >= static_cast<int>(elements.size())) return nullptr;
    return elements[static_cast<size_t>(m_ElementIndex)].Get();
}

AudioSetElement* AudioSetElementCollection::NextElement() {
    const int count = Count();
    if (count == 0) return nullptr;
    // The second remainder lifts a negative index into range: with 3 elements, 2 goes to 0, and -5
    // gives -4 % 3 = -1, then 2.
    m_ElementIndex = ((m_ElementIndex + 1) % count + count) % count;
    return CurrentElement();
}

AudioSetElement* AudioSetElementCollection::RandomElement() {
    m_ElementIndex = RandomElementIndex();
    return CurrentElement();
}

int AudioSetElementCollection::RandomElementIndex() {
    return Engine::Random::Range(0, Count());
}

const std::vector<Engine::Ref<AudioSetElement>>& AudioSetElementCollection::Elements() {
    if (!m_ElementsGathered) {
        // Set before looking, so an object without elements is not searched again on each call.
        m_ElementsGathered = true;
        for (AudioSetElement* element : GetComponents<AudioSetElement>())
            m_Elements.emplace_back(element);
    }
    return m_Elements;
}

} // namespace PelkAudio
