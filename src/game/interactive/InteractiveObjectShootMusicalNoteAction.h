#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Interactive {

class MusicNoteEmitterManager;

// A singing object: every start shoots one musical note, from SpawnFrom along its up axis, or from just in front of
// the object in a random direction.
class InteractiveObjectShootMusicalNoteAction : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    // Depth in front of the object that notes start at without SpawnFrom.
    static constexpr float SpawnDepth = -0.5f;

    Engine::Transform* SpawnFrom() const { return m_SpawnFrom.Get(); }
    void SetSpawnFrom(Engine::Transform* from);
    // The authored emitter, else the first on this object or its ancestors.
    MusicNoteEmitterManager* NoteEmitter();
    Engine::Transform* Transform();

    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectShootMusicalNoteAction);

    Engine::Ref<Engine::Transform> m_SpawnFrom;
    Engine::Ref<MusicNoteEmitterManager> m_NoteEmitter;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive
