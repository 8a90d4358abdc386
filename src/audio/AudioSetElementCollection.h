#pragma once

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSetElement.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"

#include <cstdint>
#include <vector>

namespace PelkAudio {

// Several elements on one object that make one named sound: each play picks one of them, in turn (Cycle),
// the one drawn when the collection was last enabled (RandomOnEnable) or a new random one (RandomOnPlay).
// The elements are the object's AudioSetElement components in component order, gathered on first use.
class AudioSetElementCollection : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(AudioSetElementCollection);

public:
    enum class Modes : int32_t { Cycle = 0, RandomOnEnable = 1, RandomOnPlay = 2 };

    // Null when there is no element to play.
    AudioPlayer* Play();
    AudioPlayer* FadeIn(float duration);
    // Fades out the current element only.
    void FadeOut(float duration);
    // Stops every element.
    void Stop();
    bool IsPlaying();
    // For authored events.
    void PlayCallback() { Play(); }
    void FadeInCallback(float duration) { FadeIn(duration); }

    // The element the next play uses, moving ElementIndex as the mode says.
    AudioSetElement* ElementToPlay();
    // The element at ElementIndex; null without elements.
    AudioSetElement* CurrentElement();
    // Advances ElementIndex with wrap-around, then the current element.
    AudioSetElement* NextElement();
    AudioSetElement* RandomElement();
    // Uniform in 0 .. element count - 1 (0 without elements).
    int RandomElementIndex();

    const std::vector<Engine::Ref<AudioSetElement>>& Elements();
    int ElementIndex() const { return m_ElementIndex; }
    void SetElementIndex(int index) { m_ElementIndex = index; }
    Modes Mode() const { return m_Mode; }
    void SetMode(Modes mode) { m_Mode = mode; }
    Engine::Transform* Transform() const { return GetTransform(); }

protected:
    // Draws a new ElementIndex.
    void OnEnable() override;

private:
    int Count() { return static_cast<int>(Elements().size()); }

    Modes m_Mode = Modes::Cycle;
    int m_ElementIndex = 0;
    std::vector<Engine::Ref<AudioSetElement>> m_Elements;
    bool m_ElementsGathered = false;
};

} // namespace PelkAudio
