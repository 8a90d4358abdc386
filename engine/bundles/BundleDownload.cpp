/*
 * Gets one bundle from the cache or the web and then loads it, moving on through callbacks instead
 * of waiting. Begin goes straight to Load for a cached file and to Fetch otherwise; when the
 * request completes, Downloaded checks the part file, renames it into the cache and continues with
 * Load. Success, Fail and Abort all end in Finish, which sets m_Done. The callbacks hold only weak
 * pointers, so the caller must keep the returned pointer for the work to go on.
 */
#include "engine/bundles/BundleDownload.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleCreateRequest.h"
#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleDownloadHandler.h"
#include "engine/bundles/BundleNames.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Files.h"
#include "engine/net/WebRequest.h"

#include <filesystem>

namespace Engine {

namespace {

// Why the file does not open as a bundle archive ("" when it does).
std::string OpenProblem(const std::string& path) {
    std::string error;
    std::optional<std::string> bytes = Files::Read(path, &error);
    if (!bytes) return "cannot read " + path + (error.empty() ? "" : ": " + error);
    // The opened archive is only tested for null and is freed again at once.
    return BundleArchive::Open(*bytes, error) ? std::string() : error;
}

} // namespace

BundleDownload::BundleDownload(std::string url, std::string name, Hash128 hash, uint32_t crc, bool downloadOnly)
    : m_Url(std::move(url)), m_Name(std::move(name)), m_Hash(hash), m_Crc(crc), m_DownloadOnly(downloadOnly) {}

std::shared_ptr<BundleDownload> BundleDownload::Start(std::string url, std::string name, Hash128 hash, uint32_t crc,
                                                      bool downloadOnly) {
    // Begin has to wait until make_shared is done: Fetch and Load call weak_from_this, which would
    // give an empty pointer inside the constructor. The object may already be done when it is
    // returned, for example after a name that is refused.
    auto download = std::make_shared<BundleDownload>(std::move(url), std::move(name), hash, crc, downloadOnly);
    download->Begin();
    return download;
}

void BundleDownload::Begin() {
    if (!BundleNames::IsSafeName(m_Name)) return Fail("'" + m_Name + "' is not a valid asset bundle name");
    if (m_Hash.IsZero()) return Fail("the asset bundle '" + m_Name + "' has no hash to cache it by");
    // Set before the cache is asked, since Fetch derives the part path from it.
    m_CachedPath = BundleCache::PathOf(m_Name, m_Hash);
    if (BundleCache::IsVersionCached(m_Name, m_Hash)) {
        m_FromCache = true;
        return Load();
    }
    Fetch();
}

void BundleDownload::Fetch() {
    if (BundleCache::IsSpaceLow())
        return Fail(Format("not enough free space to download the asset bundle '{0}' ({1} bytes free, {2} needed)",
                           m_Name, BundleCache::AvailableBytes(), BundleCache::MinimumFreeBytes()));
    // The part file lies beside its final name, so the later rename stays within one folder, and
    // the ".part" ending keeps the cache queries from counting it as a version.
    m_PartPath = m_CachedPath + ".part";
    m_Request = WebRequest::Get(m_Url);
    m_Request->SetDownloadHandler(std::make_shared<BundleDownloadHandler>(m_PartPath));
    m_Request->SetMaxResponseBytes(BundleCache::MaxDownloadBytes());
    // This object owns the request and the request holds the callbacks, so a strong pointer here
    // would form a cycle.
    std::weak_ptr<BundleDownload> self = weak_from_this();
    // Loading gets the last tenth of the range: a half-finished transfer reads 0.45, or 0.5 when
    // no load follows.
    const float share = m_DownloadOnly ? 1.0f : 0.9f;
    m_Request->SetOnProgress([self, share](WebRequest& request) {
        if (auto download = self.lock()) download->m_Progress = share * request.DownloadProgress();
    });
    m_Request->SetOnComplete([self](WebRequest& request) {
        if (auto download = self.lock()) download->Downloaded(request);
    });
    m_Request->Send();
}

void BundleDownload::Downloaded(WebRequest& request) {
    // Copied now because m_Request is released before the caller may ask for the code.
    m_ResponseCode = request.ResponseCode();
    std::error_code code;
    if (!request.Error().empty()) {
        std::filesystem::remove(m_PartPath, code);
        return Fail(request.Error());
    }
    // The handler summed the bytes as they arrived, so the file need not be read for this check.
    const uint32_t crc = request.GetDownloadHandler<BundleDownloadHandler>()->Crc();
    if (m_Crc != 0 && crc != m_Crc) {
        std::filesystem::remove(m_PartPath, code);
        return Fail(Format("CRC mismatch for the asset bundle '{0}': expected {1}, got {2}", m_Name, m_Crc, crc));
    }
    // Without a CRC to compare (and as a last guard with one) only a file that opens as a bundle is cached: a
    // cached file is never fetched again, so a broken one would fail every later load.
    if (std::string problem = OpenProblem(m_PartPath); !problem.empty()) {
        std::filesystem::remove(m_PartPath, code);
        return Fail(Format("the downloaded asset bundle '{0}' is not a valid bundle: {1}", m_Name, problem));
    }
    // The file gets its final name only after the checks above, so a partial transfer is not
    // mistaken for a cached version.
    std::filesystem::rename(m_PartPath, m_CachedPath, code);
    if (code) {
        std::filesystem::remove(m_PartPath, code);
        return Fail("cannot move the asset bundle '" + m_Name + "' into the cache");
    }
    m_Request.reset();
    Load();
}

void BundleDownload::Load() {
    if (m_DownloadOnly) return Finish();
    m_Load = AssetBundle::LoadFromFileAsync(m_CachedPath);
    const float start = m_FromCache ? 0.0f : 0.9f;
    std::weak_ptr<BundleDownload> self = weak_from_this();
    // The step answers false while the load is running and true when nothing is left to do, which
    // includes this object being gone or aborted.
    Runtime::Current().AddLoadStep([self, start] {
        auto download = self.lock();
        if (!download || download->m_Done) return true;
        // After a download the load runs from 0.9, so a half-finished load reads 0.95; from the
        // cache it reads 0.5.
        download->m_Progress = start + (1.0f - start) * download->m_Load->Progress();
        if (!download->m_Load->IsDone()) return false;
        download->m_Bundle = download->m_Load->GetAssetBundle();
        if (download->m_Bundle) {
            download->Finish();
        } else if (std::string problem;
                   download->m_FromCache && !(problem = OpenProblem(download->m_CachedPath)).empty()) {
            // A damaged cached file (not merely a bundle of that name already loaded) is replaced by a fresh copy.
            Log::Warning(
                Format("BundleDownload: the cached asset bundle '{0}' does not open ({1}); downloading it again",
                       download->m_Name, problem));
            std::error_code code;
            std::filesystem::remove(download->m_CachedPath, code);
            // With the flag cleared, a second failure to load takes the Fail branch below, so the
            // download is retried once and cannot loop.
            download->m_FromCache = false;
            download->m_Load.reset();
            download->Fetch();
        } else {
            download->Fail(download->m_Load->Error());
        }
        return true;
    });
}

void BundleDownload::Fail(std::string error) {
    m_Error = std::move(error);
    Log::Error("BundleDownload: " + m_Error);
    m_Request.reset();
    Finish();
}

void BundleDownload::Finish() {
    m_Done = true;
    // A failed or aborted download also ends at 1, so callers must look at Error() to tell it from
    // a success.
    m_Progress = 1.0f;
}

void BundleDownload::Abort() {
    // Aborting after the end leaves the result and its error as they are.
    if (m_Done) return;
    if (m_Request) m_Request->Abort();
    std::error_code code;
    if (!m_PartPath.empty()) std::filesystem::remove(m_PartPath, code);
    m_Error = "Request aborted";
    m_Request.reset();
    // Setting m_Done also ends a waiting load step, which tests it before touching m_Load.
    Finish();
}

} // namespace Engine
