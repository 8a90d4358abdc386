/*
 * Reports where an anchor stands by flattening its transform's position, read anew at each call,
 * so the result follows the piece as it moves.
 */
#include "src/playset/core/AlignableAnchor.h"

#include "src/playset/core/MotionMath.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::AlignableAnchor, "PelkPlayset.Core.AlignableAnchor") {
    type.Base<Engine::Behaviour>();
}

namespace PelkPlayset::Core {

Engine::Vector2 AlignableAnchor::Position() const {
    return MotionMath::Flat(Transform()->Position());
}

} // namespace PelkPlayset::Core
