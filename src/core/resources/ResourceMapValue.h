#pragma once

#include <string>

namespace PelkCore::Resources {

// One asset that a resource reference may name. All empty stands for no entry.
struct ResourceMapValue {
    // "Assets/Resources/Plane.template"
    std::string m_AssetPath;
    std::string m_Guid;
    // Empty when no bundle holds the asset.
    std::string m_AssetBundleName;
    // The name the built-in resource folder loads it by ("Plane"); empty when it is not there.
    std::string m_ResourcePath;

    bool operator==(const ResourceMapValue&) const = default;
};

} // namespace PelkCore::Resources
