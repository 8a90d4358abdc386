/*
 * Gives Corbish a distinct animator type whose behaviour is entirely inherited.
 */
#pragma once

#include "src/family/shared/MeshAudioAnimatorBase.h"

namespace Branding::Corbish {

class MeshAudioAnimator : public Family::MeshAudioAnimatorBase {};

} // namespace Branding::Corbish
