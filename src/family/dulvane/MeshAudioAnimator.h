/*
 * Gives Dulvane a distinct animator type and makes the inherited SetAudioAnimations publicly
 * callable.
 */
#pragma once

#include "src/family/shared/MeshAudioAnimatorBase.h"

namespace Dulvane::MeshAudio {

class MeshAudioAnimator : public Family::MeshAudioAnimatorBase {
public:
    using MeshAudioAnimatorBase::SetAudioAnimations;
};

} // namespace Dulvane::MeshAudio
