#pragma once

#include "src/audio/AudioSessionRecordPermission.h"

#include "engine/core/Behaviour.h"

namespace PelkAudio {

// Hooks into the device's audio session. The phone platform needs no session set-up and the app records
// nothing, so they do nothing here.
class AudioSessionUtil : public Engine::Behaviour {
public:
    static void ConfigureAudioSession() {}
    static void BeginMicrophoneRecording() {}
    static void EndMicrophoneRecording() {}
    static AudioSessionRecordPermission HasMicrophoneAccess() { return AudioSessionRecordPermission::Unknown; }
};

} // namespace PelkAudio
