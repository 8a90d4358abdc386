/*
 * Reads the transform out of line, where Moveable is a complete type, so the header's templates
 * need only its declaration.
 */
#include "src/playset/core/MoveableUtil.h"

#include "src/playset/core/Moveable.h"

namespace PelkPlayset::Core {

Engine::Transform* MoveableUtil::TransformOf(Core::Moveable* moveable) {
    return moveable ? moveable->Transform() : nullptr;
}

} // namespace PelkPlayset::Core
