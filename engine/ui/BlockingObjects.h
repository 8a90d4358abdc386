#pragma once

namespace Engine::UI {

// Which physics colliders in front of a canvas stop its hits. Only None is honoured so far.
enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

} // namespace Engine::UI
