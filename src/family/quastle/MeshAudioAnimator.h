/*
 * Gives the shared animation sound this app's type and makes SetAudioAnimations public.
 */
#pragma once

#include "src/family/shared/MeshAudioAnimatorBase.h"

namespace Quastle {

class MeshAudioAnimator : public Family::MeshAudioAnimatorBase {
public:
    using MeshAudioAnimatorBase::SetAudioAnimations;
};

} // namespace Quastle
