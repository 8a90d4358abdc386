#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

// Hears the mix. Sound is 2D, so the listener's place does not matter; the master volume and the global
// pause are the engine's (they live in the audio service and reset with every engine instance).
class AudioListener : public Behaviour {
public:
    // The master volume, 0..1 (clamped; a value that is not a number is refused with an error).
    static float Volume();
    static void SetVolume(float volume);
    // Silences the output and holds every voice in place until unpaused; sources still read as playing.
    static bool IsPaused();
    static void SetPaused(bool paused);
};

} // namespace Engine
