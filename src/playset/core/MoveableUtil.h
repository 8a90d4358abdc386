#pragma once

#include "src/playset/core/ContractLookup.h"
#include "src/playset/core/IMoveable.h"

namespace Engine {
class Transform;
}

namespace PelkPlayset::Core {

// Finds the moveable of any item through IMoveable; null for anything else.
class MoveableUtil {
public:
    template <class T> static Core::Moveable* GetMoveable(T* item) {
        IMoveable* moveable = ContractLookup::As<IMoveable>(item);
        return moveable ? moveable->Moveable() : nullptr;
    }
    // The transform of the item's moveable, or null.
    template <class T> static Engine::Transform* GetTransform(T* item) { return TransformOf(GetMoveable(item)); }

private:
    static Engine::Transform* TransformOf(Core::Moveable* moveable);
};

} // namespace PelkPlayset::Core
