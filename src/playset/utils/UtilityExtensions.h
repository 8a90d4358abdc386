#pragma once

#include "engine/core/GameObject.h"

namespace PelkPlayset::Utils {

// Small queries on scene objects.
class UtilityExtensions {
public:
    // Whether an enabled component of the renderer kind T on the object or its active descendants was drawn by a
    // camera in the last render; false for no object.
    template <class T> static bool IsVisible(const Engine::GameObject* object) {
        if (!object) return false;
        for (const T* renderer : object->GetComponentsInChildren<T>(false))
            if (renderer->IsActiveAndEnabled() && renderer->IsVisible()) return true;
        return false;
    }
};

} // namespace PelkPlayset::Utils
