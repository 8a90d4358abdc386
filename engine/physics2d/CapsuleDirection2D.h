#pragma once

namespace Engine {

// The axis along which a capsule's rounded ends lie.
enum class CapsuleDirection2D { Vertical, Horizontal };

} // namespace Engine
