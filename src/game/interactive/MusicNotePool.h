#pragma once

#include "src/game/interactive/MusicNoteObject.h"
#include "src/utils/AbstractComponentPool.h"

#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Interactive {

// The pooled notes are its children; it clones one whenever a single note is left, so it never runs dry.
class MusicNotePool : public PelkUtils::AbstractComponentPool<MusicNoteObject> {
    ENGINE_TYPE_ACCESS(MusicNotePool);
};

} // namespace Aerivo::Interactive
