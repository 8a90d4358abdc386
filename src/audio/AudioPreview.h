#pragma once

#include "engine/core/Behaviour.h"

namespace PelkAudio {

// Marks an object that only exists to audition sounds while authoring: it destroys its object when it
// starts, so it never takes part in play.
class AudioPreview : public Engine::Behaviour {
protected:
    void Start() override;
};

} // namespace PelkAudio
