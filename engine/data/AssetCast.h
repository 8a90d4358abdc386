#pragma once

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <memory>

namespace Engine {

// The asset as a T: the asset itself when it is one, a template's root component of type T when the asset
// is an object template, otherwise null. The result shares ownership with the asset.
template <class T> std::shared_ptr<Object> AssetAs(const std::shared_ptr<Object>& asset) {
    if (!asset) return nullptr;
    if (dynamic_cast<T*>(asset.get())) return asset;
    if constexpr (!std::is_same_v<T, GameObject>) {
        if (auto* root = dynamic_cast<GameObject*>(asset.get()))
            if (T* component = root->GetComponent<T>())
                return std::shared_ptr<Object>(asset, dynamic_cast<Object*>(component));
    }
    return nullptr;
}

// The same as a typed handle.
template <class T> Asset<T> AssetCastTo(const std::shared_ptr<Object>& asset) {
    std::shared_ptr<Object> selected = AssetAs<T>(asset);
    T* typed = selected ? dynamic_cast<T*>(selected.get()) : nullptr;
    return typed ? Asset<T>(selected, typed) : nullptr;
}

} // namespace Engine
