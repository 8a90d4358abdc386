// The asset-bundle map (which bundles exist, where each comes from, their hashes and CRCs).
#include "FuzzSupport.h"

#include "src/core/assetbundles/AssetBundleMap.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Runtime.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const nlohmann::json record = nlohmann::json::parse(Fuzz::Text(data, size), nullptr, false);
    if (record.is_discarded()) return 0;
    Engine::Runtime runtime;
    try {
        const PelkCore::AssetBundles::AssetBundleMap map(record);
        for (const auto& [name, metadata] : map.AssetBundleNamesToMetadata()) {
            (void)map.GetAdaptorType(name);
            (void)map.GetAssetBundleHash(name).ToString();
        }
        // What it writes, it reads back.
        const PelkCore::AssetBundles::AssetBundleMap copy(nlohmann::json::parse(map.ToJsonString()));
        if (copy.ToJsonString() != map.ToJsonString()) __builtin_trap();
    } catch (const Engine::ArgumentException&) {
    }
    return 0;
}
