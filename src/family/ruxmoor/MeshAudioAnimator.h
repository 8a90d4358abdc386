/*
 * Gives the shared animation sound this app's type; SetAudioAnimations stays protected here.
 */
#pragma once

#include "src/family/shared/MeshAudioAnimatorBase.h"

namespace Branding::Ruxmoor {

class MeshAudioAnimator : public Family::MeshAudioAnimatorBase {};

} // namespace Branding::Ruxmoor
