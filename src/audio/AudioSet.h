#pragma once

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSetElement.h"
#include "src/audio/AudioSetElementCollection.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace PelkAudio {

// Sounds by name: every object at or below the set's object that carries an element is a sound named after
// the object. A sound with a collection plays through it, otherwise through its first element. The names
// are gathered once, on first use, from the objects active at that moment; the first object of a name (in
// hierarchy order) wins. Unknown names play nothing and give null or false.
class AudioSet : public Engine::Behaviour {
public:
    using NameMap = std::map<std::string, Engine::Ref<Engine::Transform>, std::less<>>;

    AudioPlayer* Play(std::string_view name);
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name);
    AudioPlayer* FadeIn(std::string_view name, float duration);
    void FadeOut(std::string_view name, float duration);

    const NameMap& TransformsByName();
    Engine::Transform* TransformByName(std::string_view name);
    AudioSetElementCollection* CollectionByName(std::string_view name);
    AudioSetElement* ElementByName(std::string_view name);
    Engine::Transform* Transform() const { return GetTransform(); }

private:
    NameMap m_TransformsByName;
    bool m_NamesGathered = false;
};

} // namespace PelkAudio
