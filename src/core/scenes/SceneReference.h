#pragma once

#include "engine/data/TypeDeclaration.h"

#include <cstddef>
#include <functional>
#include <string>

namespace PelkCore::Scenes {

// A scene named by its guid alone; everything else is looked up in the scene map on every read, so a
// reference never holds stale paths. Compared and hashed by guid, so references serve as map keys.
class SceneReference {
    ENGINE_TYPE_ACCESS(SceneReference);

public:
    SceneReference() = default;
    explicit SceneReference(std::string guid) : m_Guid(std::move(guid)) {}

    // Empty: no scene.
    const std::string& Guid() const { return m_Guid; }
    void SetGuid(std::string guid) { m_Guid = std::move(guid); }

    // Scene-map lookups (InvalidOperationException when the map is missing); empty when the map lacks the guid.
    std::string AssetBundleName() const;
    std::string AssetPath() const;
    std::string ScenePath() const;

    bool operator==(const SceneReference& other) const { return m_Guid == other.m_Guid; }

private:
    std::string m_Guid;
};

} // namespace PelkCore::Scenes

template <> struct std::hash<PelkCore::Scenes::SceneReference> {
    size_t operator()(const PelkCore::Scenes::SceneReference& reference) const noexcept {
        return std::hash<std::string>()(reference.Guid());
    }
};
