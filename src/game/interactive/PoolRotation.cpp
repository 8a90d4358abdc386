/*
 * Fills pools with inactive objects and hands them out in a circle; the caller keeps both the pool
 * and the turn index and passes them to each call.
 */
#include "src/game/interactive/PoolRotation.h"

namespace Aerivo::Interactive {

void PoolRotation::Fill(Pool& pool, int amount, const Maker& make) {
    // A negative amount would become a huge size in the cast, so it counts as 0.
    pool.reserve(pool.size() + static_cast<size_t>(amount > 0 ? amount : 0));
    for (int i = 0; i < amount; ++i) {
        Engine::GameObject* object = make();
        if (!object) break; // the template does not load: nothing to pool
        object->SetActive(false);
        pool.push_back(object);
    }
}

Engine::GameObject* PoolRotation::TakeTurn(Pool& pool, int& current, const Maker& remake) {
    if (pool.empty()) return nullptr;
    if (current < 0 || current >= static_cast<int>(pool.size())) current = 0;
    Engine::Ref<Engine::GameObject>& slot = pool[static_cast<size_t>(current)];
    if (!slot) slot = remake();
    // With three slots the turn runs 0, 1, 2, 0, and it moves on even when the remake gave null.
    if (++current >= static_cast<int>(pool.size())) current = 0;
    return slot.Get();
}

} // namespace Aerivo::Interactive
