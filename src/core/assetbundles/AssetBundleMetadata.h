#pragma once

#include "src/core/assetbundles/AssetBundleAdaptorType.h"

#include "engine/bundles/Hash128.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace PelkCore::AssetBundles {

// One bundle of the bundle map: its name, content hash (the download cache's version), the CRC-32 a download is
// checked against, its folder on a host and how it is obtained.
class AssetBundleMetadata {
public:
    AssetBundleMetadata() = default;
    AssetBundleMetadata(std::string name, Engine::Hash128 hash, uint32_t crc, std::string path,
                        AssetBundleAdaptorType adaptorType);
    // From a map entry {"name", "hash", "crc", "path", "adaptorType"}; a missing key reads as empty or 0.
    // ArgumentException naming the key for a value of the wrong kind, a hash that is not 32 hexadecimal digits, a crc
    // outside 32 bits or an adaptor type outside 0..4.
    explicit AssetBundleMetadata(const nlohmann::json& record);

    const std::string& Name() const { return m_Name; }
    const Engine::Hash128& Hash() const { return m_Hash; }
    uint32_t Crc() const { return m_Crc; }
    const std::string& Path() const { return m_Path; }
    AssetBundleAdaptorType AdaptorType() const { return m_AdaptorType; }

    // The map entry, keys in the map's order, the hash as text.
    nlohmann::ordered_json ToJson() const;
    std::string ToJsonString(bool prettyPrint = false) const;

private:
    std::string m_Name;
    Engine::Hash128 m_Hash;
    uint32_t m_Crc = 0;
    std::string m_Path;
    AssetBundleAdaptorType m_AdaptorType = AssetBundleAdaptorType::Unknown;
};

} // namespace PelkCore::AssetBundles
