#pragma once

#include "engine/core/Object.h"

#include <string>

namespace Engine {

// Base of settings assets: a typed record of authored values stored in its own file with a guid. A loaded
// settings asset is shared by everyone who loads it, so run-time state kept in it is shared too.
class SettingsAsset : public Object {
public:
    SettingsAsset() = default;
    SettingsAsset(const SettingsAsset&) = default;

    // The guid of its file; empty for one made by code.
    const std::string& Guid() const { return m_Guid; }
    void SetGuid(std::string guid) { m_Guid = std::move(guid); }

    // Called once its fields have been read from its file (never for one made by code): build indexes and
    // caches here. An exception is logged and the asset still loads.
    virtual void OnAfterLoad() {}

private:
    std::string m_Guid;
};

} // namespace Engine
