#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace Aerivo::Interactive {

// The pools of the objects that drop or spawn things in strict rotation: made at first use, each object in turn,
// the oldest taken even while it is still on its way, and one destroyed by its own logic made again in its place.
class PoolRotation {
public:
    using Pool = std::vector<Engine::Ref<Engine::GameObject>>;
    // Makes one pooled object (placed and set up as its owner wants); null when it cannot be made.
    using Maker = std::function<Engine::GameObject*()>;

    // Fills the pool with up to `amount` objects, switched off; stops at the first that cannot be made.
    static void Fill(Pool& pool, int amount, const Maker& make);
    // The object whose turn it is (`current`, brought back into the pool's range first), made again when it is gone;
    // the turn then passes on, back to the first after the last. Null when the pool is empty or the remake fails.
    static Engine::GameObject* TakeTurn(Pool& pool, int& current, const Maker& remake);
};

} // namespace Aerivo::Interactive
