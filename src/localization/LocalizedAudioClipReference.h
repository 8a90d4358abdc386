#pragma once

#include "engine/audio/AudioClip.h"
#include "src/localization/LocalizedResourceReference.h"

namespace PelkLocalization {

// A localized reference to audio clips.
class LocalizedAudioClipReference : public LocalizedResourceReference<Engine::AudioClip> {};

} // namespace PelkLocalization
