#pragma once

namespace Engine {

// Dynamic bodies are moved by forces and contacts and write their transforms; kinematic bodies move by
// their velocity or their transform; static bodies move only when their transform does.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

} // namespace Engine
