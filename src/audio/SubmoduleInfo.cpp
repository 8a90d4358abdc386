/*
 * Registers the audio submodule's info class and its base for reflection.
 */
#include "src/audio/SubmoduleInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkAudio::SubmoduleInfo, "PelkAudio.SubmoduleInfo") {
    type.Base<PelkCore::Submodules::SubmoduleInfo>();
}
