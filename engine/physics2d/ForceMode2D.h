#pragma once

namespace Engine {

// Force: applied over the next step (mass x distance / time^2). Impulse: an instant change of momentum.
enum class ForceMode2D { Force, Impulse };

} // namespace Engine
