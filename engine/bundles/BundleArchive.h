#pragma once

#include "engine/data/AssetMount.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The contents of one bundle file: a zip archive holding "manifest.json" ({"name": ..., "assets": [asset
// paths]}) and each asset (with its ".meta" sidecar when it has one) under its asset path ("Assets/..."). Laid
// over the asset root while the bundle is loaded.
class BundleArchive : public AssetMount {
public:
    static constexpr const char* ManifestName = "manifest.json";
    static constexpr uint64_t EntryLimit = 256ull * 1024 * 1024;
    // The most all entries together may unpack to.
    static constexpr uint64_t TotalLimit = 512ull * 1024 * 1024;

    // Null with `error` set when the bytes are not a well-formed bundle: not a zip archive, no manifest or a bad
    // one, an entry path that is not a safe path below "Assets/", an asset the manifest lists but the archive
    // lacks, an entry larger than EntryLimit, declared sizes adding up to more than TotalLimit, or an entry whose
    // data does not match its CRC or its declared size.
    static std::shared_ptr<BundleArchive> Open(const std::string& bytes, std::string& error);

    const std::string& Name() const { return m_Name; }
    // Asset paths, in manifest order.
    const std::vector<std::string>& AssetPaths() const { return m_Assets; }

    std::vector<std::string> Files() const override;
    std::optional<std::string> Read(const std::string& relativePath) const override;

private:
    std::string m_Name;
    std::vector<std::string> m_Assets;
    std::map<std::string, std::string> m_Files; // below the root ("Bundles/demo/Greeting.txt")
};

} // namespace Engine
