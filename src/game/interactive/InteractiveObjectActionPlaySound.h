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

// Plays a sound of its collection on every start, on one player of its own that lives under the flying scene (so
// it outlives the object) and is destroyed with the action. The element chosen at the first start is replayed.
class InteractiveObjectActionPlaySound : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    Engine::Transform* Transform();
    PelkAudio::AudioSetElementCollection* Audio() const { return m_Audio.Get(); }
    void SetAudio(PelkAudio::AudioSetElementCollection* audio) { m_Audio = audio; }
    // The action's own player: on first use the collection plays and the player it answers is kept (none when it
    // answers none).
    PelkAudio::AudioPlayer* AudioPlayer();

    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;

    // Plays the collection and moves the player it answers under the flying scene's transform, when there is a
    // flying scene, so that the sound is not cut with the object that started it. None when nothing played.
    static PelkAudio::AudioPlayer* PlayUnderFlyingScene(PelkAudio::AudioSetElementCollection& collection);
    // Moves the player to the collection's world position and plays it from the start.
    static void Replay(PelkAudio::AudioPlayer& player, PelkAudio::AudioSetElementCollection& collection);

protected:
    void OnDestroy() override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectActionPlaySound);

    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<PelkAudio::AudioSetElementCollection> m_Audio;
    Engine::Ref<PelkAudio::AudioPlayer> m_AudioPlayer;
};

} // namespace Aerivo::Interactive
