#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace PelkMesh::Internal {

// Lookups of the editor's asset database. The application has none: every lookup gives nothing and every
// change does nothing.
class AssetUtil {
public:
    static std::string AssetToGUID(const Engine::Object*) { return {}; }
    static std::string AssetToPath(const Engine::Object*) { return {}; }
    static std::shared_ptr<Engine::Object> GUIDToAsset(std::string_view) { return nullptr; }
    static std::string GUIDToPath(std::string_view) { return {}; }
    static std::shared_ptr<Engine::Object> PathToAsset(std::string_view) { return nullptr; }
    static std::string PathToGUID(std::string_view) { return {}; }
    static void SetDirty(Engine::Object*) {}
};

} // namespace PelkMesh::Internal
