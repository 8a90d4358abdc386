#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}
namespace PelkAudio {
class AudioPlayer;
class AudioSetElementCollection;
} // namespace PelkAudio

namespace Aerivo::Interactive {

// Plays a sound of its collection on every start, like InteractiveObjectActionPlaySound. When its object is to be
// destroyed after the start (ObjectWillBeDestroyedAfterPlay), each start plays the clip on a player of its own
// under the flying scene instead, destroyed once the clip's length has passed, so the sound plays to its end.
class InteractiveObjectPlaySoundAction : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    Engine::Transform* Transform();
    PelkAudio::AudioSetElementCollection* Audio() const { return m_Audio.Get(); }
    void SetAudio(PelkAudio::AudioSetElementCollection* audio) { m_Audio = audio; }
    // The action's own player (see InteractiveObjectActionPlaySound::AudioPlayer).
    PelkAudio::AudioPlayer* AudioPlayer();
    bool ObjectWillBeDestroyedAfterPlay() const { return m_ObjectWillBeDestroyedAfterPlay; }
    void SetObjectWillBeDestroyedAfterPlay(bool destroyed) { m_ObjectWillBeDestroyedAfterPlay = destroyed; }

    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;

protected:
    void OnDestroy() override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectPlaySoundAction);

    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<PelkAudio::AudioSetElementCollection> m_Audio;
    Engine::Ref<PelkAudio::AudioPlayer> m_AudioPlayer;
    bool m_ObjectWillBeDestroyedAfterPlay = false;
};

} // namespace Aerivo::Interactive
