#pragma once

#include <string>

namespace PelkCore::Scenes {

// One scene of the app as the scene map lists it. Empty strings stand for none.
struct SceneMapValue {
    // "Assets/Project/Scenes/Intro.scene"
    std::string m_AssetPath;
    std::string m_Guid;
    std::string m_AssetBundleName;

    bool operator==(const SceneMapValue&) const = default;
};

} // namespace PelkCore::Scenes
