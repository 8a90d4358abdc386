/*
 * Gives Fotta a distinct animator type and makes the inherited SetAudioAnimations publicly
 * callable.
 */
#pragma once

#include "src/family/shared/MeshAudioAnimatorBase.h"

namespace Branding::Fotta {

class MeshAudioAnimator : public Family::MeshAudioAnimatorBase {
public:
    using MeshAudioAnimatorBase::SetAudioAnimations;
};

} // namespace Branding::Fotta
