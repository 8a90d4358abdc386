#pragma once

#include "src/ui/ObjectPool.h"

#include "engine/core/StaticResets.h"

#include <memory>
#include <vector>

namespace PelkUI {

// Shared pools of scratch lists, one per element type; a list comes back empty. Each engine instance starts
// with empty pools.
template <class T> class ListPool {
public:
    using List = std::vector<T>;

    static std::unique_ptr<List> Get() { return Pool().Get(); }
    static void Put(std::unique_ptr<List> list) { Pool().Put(std::move(list)); }
    static int CountInactive() { return Pool().CountInactive(); }

private:
    static ObjectPool<List>& Pool() {
        // Never destroyed, so components freed during the process's own exit can still put their lists back.
        static ObjectPool<List>* pool = new ObjectPool<List>(nullptr, [](List& list) { list.clear(); });
        static const bool registered = Engine::StaticResets::Register(&Reset);
        (void)registered;
        return *pool;
    }
    static void Reset() { Pool().Clear(); }
};

} // namespace PelkUI
