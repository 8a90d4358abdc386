/*
 * Hands out notes on request: EmitMusicNote finds the pool, takes a note from it and launches that
 * note. A returning note reaches the same pool through GetMusicNotePool.
 */
#include "src/game/interactive/MusicNoteEmitterManager.h"

#include "src/game/interactive/MusicNotePool.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::MusicNoteEmitterManager, "Aerivo.Interactive.MusicNoteEmitterManager") {
    type.Base<Engine::Behaviour>().Field("m_MusicNotePool", &Self::m_MusicNotePool);
}

namespace Aerivo::Interactive {

MusicNotePool* MusicNoteEmitterManager::GetMusicNotePool() {
    // Descendants are tried before ancestors, and the result is kept. While neither search finds a
    // pool, each call searches again.
    if (!m_MusicNotePool) m_MusicNotePool = GetComponentInChildren<MusicNotePool>(true);
    if (!m_MusicNotePool) m_MusicNotePool = GetComponentInParent<MusicNotePool>(true);
    return m_MusicNotePool.Get();
}

void MusicNoteEmitterManager::SetMusicNotePool(MusicNotePool* pool) {
    m_MusicNotePool = pool;
}

void MusicNoteEmitterManager::EmitMusicNote(const Engine::Vector3& atPosition, const Engine::Vector3& shootDirection) {
    MusicNotePool* pool = GetMusicNotePool();
    // Without a pool or a free note the request is dropped silently.
    if (!pool) return;
    if (MusicNoteObject* note = pool->Depool()) note->ShootMusicNote(atPosition, shootDirection);
}

} // namespace Aerivo::Interactive
