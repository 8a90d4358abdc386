#pragma once

#include "engine/bundles/Hash128.h"
#include "engine/core/Asset.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class AssetBundle;
class AssetBundleCreateRequest;
class WebRequest;

// A bundle fetched through the download cache: when (name, hash) is cached it is loaded from the cache;
// otherwise it is downloaded (when enough space is free) into a temporary file, its CRC-32 checked (0 skips the
// check; computed on the transfer thread as the bytes arrive) and the file opened as a bundle archive, and only
// then moved into the cache and loaded. An answer longer than BundleCache::MaxDownloadBytes is refused as it
// arrives. A failed,
// truncated, mismatching or unopenable download leaves nothing in the cache and ends with an error. A cached
// file that no longer opens is removed and fetched again. With downloadOnly it ends once the file is cached, without
// loading. Errors are logged and read from Error(); a routine waits for it with `co_await download`.
class BundleDownload : public std::enable_shared_from_this<BundleDownload> {
public:
    static std::shared_ptr<BundleDownload> Start(std::string url, std::string name, Hash128 hash, uint32_t crc,
                                                 bool downloadOnly = false);

    bool IsDone() const { return m_Done; }
    // 0..1 while working, 1 when done.
    float Progress() const { return m_Progress; }
    const std::string& Error() const { return m_Error; }
    // Null when it failed or with downloadOnly.
    const Asset<AssetBundle>& GetAssetBundle() const { return m_Bundle; }
    bool FromCache() const { return m_FromCache; }
    // The cached file (once it is cached).
    const std::string& CachedPath() const { return m_CachedPath; }
    long ResponseCode() const { return m_ResponseCode; }
    void Abort();

    BundleDownload(std::string url, std::string name, Hash128 hash, uint32_t crc, bool downloadOnly);

private:
    void Begin();
    void Fetch();
    void Downloaded(WebRequest& request);
    void Load();
    void Fail(std::string error);
    void Finish();

    std::string m_Url, m_Name;
    Hash128 m_Hash;
    uint32_t m_Crc;
    bool m_DownloadOnly;
    std::string m_CachedPath, m_PartPath;
    std::shared_ptr<WebRequest> m_Request;
    std::shared_ptr<AssetBundleCreateRequest> m_Load;
    Asset<AssetBundle> m_Bundle;
    bool m_Done = false, m_FromCache = false;
    float m_Progress = 0;
    long m_ResponseCode = 0;
    std::string m_Error;
};

} // namespace Engine
