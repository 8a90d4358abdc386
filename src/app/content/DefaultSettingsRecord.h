#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Object.h"

#include <memory>

namespace PelkApp::Content {

// The engine's settings as they were before any content pushed its own: one hidden record per kind, made on
// first use from the engine's current values and kept in the caller's slot.
class DefaultSettingsRecord {
public:
    template <class T> static Engine::Asset<T> GetOrCreate(Engine::Asset<T>& slot) {
        if (slot) return slot;
        auto record = std::make_shared<T>();
        record->SetHideFlags(Engine::HideFlags::HideAndDontSave);
        record->SetName(T::DefaultName);
        record->Reset();
        record->Pull();
        slot = record;
        return slot;
    }
};

} // namespace PelkApp::Content
