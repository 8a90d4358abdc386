#pragma once

namespace Engine {

// The shapes Primitives::CreatePrimitive makes.
enum class PrimitiveType {
    // A 1 x 1 square in the x-y plane, centred on its object, facing -z (towards a default camera).
    Quad = 5,
};

} // namespace Engine
