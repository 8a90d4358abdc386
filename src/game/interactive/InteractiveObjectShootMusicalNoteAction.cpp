/*
 * A start finds the note emitter, works out a position and a direction, and hands both to it for
 * one note. The two come either from the spawn transform or from this object's own place, and
 * without an emitter nothing happens.
 */
#include "src/game/interactive/InteractiveObjectShootMusicalNoteAction.h"

#include "src/game/interactive/MusicNoteEmitterManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectShootMusicalNoteAction,
            "Aerivo.Interactive.InteractiveObjectShootMusicalNoteAction") {
    type.Base<Engine::Behaviour>()
        .Field("m_SpawnFrom", &Self::m_SpawnFrom)
        .Field("m_NoteEmitter", &Self::m_NoteEmitter);
}

namespace Aerivo::Interactive {

void InteractiveObjectShootMusicalNoteAction::SetSpawnFrom(Engine::Transform* from) {
    m_SpawnFrom = from;
}

MusicNoteEmitterManager* InteractiveObjectShootMusicalNoteAction::NoteEmitter() {
    // Looked up only while the reference is empty; a found emitter is kept for later starts.
    if (!m_NoteEmitter) m_NoteEmitter = GetComponentInParent<MusicNoteEmitterManager>(true);
    return m_NoteEmitter.Get();
}

Engine::Transform* InteractiveObjectShootMusicalNoteAction::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void InteractiveObjectShootMusicalNoteAction::Execute() {
    MusicNoteEmitterManager* emitter = NoteEmitter();
    if (!emitter) return;
    Engine::Vector3 position;
    Engine::Vector3 direction;
    if (Engine::Transform* from = m_SpawnFrom.Get()) {
        position = from->Position();
        direction = from->Up();
    } else {
        const Engine::Vector3 own = Transform()->Position();
        // The depth replaces the object's z instead of being added to it: an object at (3, 4, 10)
        // shoots from (3, 4, -0.5).
        position = Engine::Vector3(own.x, own.y, SpawnDepth);
        // The vector is passed on as drawn, so its length varies as well as its angle.
        direction = Engine::Vector3(Engine::Random::InsideUnitCircle());
    }
    emitter->EmitMusicNote(position, direction);
}

void InteractiveObjectShootMusicalNoteAction::Execute(Flying::PlaneController*) {
    Execute();
}

} // namespace Aerivo::Interactive
