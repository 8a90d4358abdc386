/*
 * Gives Gumbry a distinct animator type and makes the inherited SetAudioAnimations publicly
 * callable.
 */
#pragma once

#include "src/family/shared/MeshAudioAnimatorBase.h"

namespace Gumbry::MeshAudio {

class MeshAudioAnimator : public Family::MeshAudioAnimatorBase {
public:
    using MeshAudioAnimatorBase::SetAudioAnimations;
};

} // namespace Gumbry::MeshAudio
