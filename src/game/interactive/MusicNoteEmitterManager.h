#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Interactive {

class MusicNotePool;

// Owns a pool of musical notes and shoots one on request.
class MusicNoteEmitterManager : public Engine::Behaviour {
public:
    // The authored pool, else the first on this object or below, else on its ancestors.
    MusicNotePool* GetMusicNotePool();
    void SetMusicNotePool(MusicNotePool* pool);

    // Takes a note from the pool and shoots it from atPosition along shootDirection.
    void EmitMusicNote(const Engine::Vector3& atPosition, const Engine::Vector3& shootDirection);

private:
    ENGINE_TYPE_ACCESS(MusicNoteEmitterManager);

    Engine::Ref<MusicNotePool> m_MusicNotePool;
};

} // namespace Aerivo::Interactive
