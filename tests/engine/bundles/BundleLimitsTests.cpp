#include "BundleTest.h"
#define AERIVO_ALLOCATION_WATCH_REPLACES // the one file of this program that puts the watch in
#include "support/AllocationWatch.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleDownload.h"
#include "engine/bundles/Hash128.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

using Engine::BundleArchive;
using Engine::BundleCache;
using Engine::BundleDownload;
using testing::HasSubstr;

namespace {

using BundleLimitsTest = Support::BundleTest;

// The note is long enough to be deflated, not stored.
std::map<std::string, std::string> NoteEntries() {
    std::string note;
    for (int i = 0; i < 64; ++i)
        note += "a note on the kite, line " + std::to_string(i) + "\n";
    return {
        {"manifest.json", R"({"name": "kite", "assets": ["Assets/Bundles/kite/Note.txt"]})"},
        {"Assets/Bundles/kite/Note.txt", note},
    };
}

// Entries whose declared size is not what they hold are refused, and reading them holds no more than was read.
TEST_F(BundleLimitsTest, AnEntryThatLiesAboutItsSizeIsRefusedWithoutAllocatingTheLie) {
    if (!Support::AllocationWatch::Available()) GTEST_SKIP() << "the allocator belongs to the sanitizer";
    const std::string deflated = Zip(NoteEntries());
    const std::string stored = Zip(NoteEntries(), true);
    const std::string note = "Assets/Bundles/kite/Note.txt";
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"deflated, declares 200 MiB", WithDeclaredSize(deflated, note, 200u * 1024 * 1024), "bytes, not the"},
        {"deflated, declares 0", WithDeclaredSize(deflated, note, 0), "holds more than the 0 bytes it declares"},
        {"deflated, declares 2", WithDeclaredSize(deflated, note, 2), "holds more than the 2 bytes"},
        {"stored, declares 200 MiB", WithDeclaredSize(stored, note, 200u * 1024 * 1024), "does not hold the size"},
        {"stored, declares 0", WithDeclaredSize(stored, note, 0), "does not hold the size"},
    };
    for (const Case& c : cases) {
        std::string error;
        Support::AllocationWatch::Reset();
        EXPECT_FALSE(BundleArchive::Open(c.bytes, error)) << c.what;
        EXPECT_LT(Support::AllocationWatch::Largest(), 1024u * 1024) << c.what;
        EXPECT_THAT(error, HasSubstr("the entry '" + note + "'")) << c.what;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.what;
    }
    std::string error;
    EXPECT_TRUE(BundleArchive::Open(deflated, error)) << error;
    EXPECT_TRUE(BundleArchive::Open(stored, error)) << error;
}

// A bundle answer far larger than any bundle: refused at the cap as it arrives, its bytes streamed to the disk and
// checked off the main thread, memory bounded, nothing cached.
TEST_F(BundleLimitsTest, AHugeBundleAnswerIsRefusedAtTheCapWithBoundedMemory) {
    if (!Support::AllocationWatch::Available()) GTEST_SKIP() << "the allocator belongs to the sanitizer";
    constexpr size_t Huge = 512u * 1024 * 1024;
    Support::LoopbackServer server;
    std::atomic<size_t> served{0};
    const std::string piece(256 * 1024, 'z');
    server.Server().Get("/declared", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(Huge, "application/octet-stream", [&](size_t, size_t, httplib::DataSink& sink) {
            served += piece.size();
            return !server.Stopping() && sink.write(piece.data(), piece.size());
        });
    });
    server.Server().Get("/undeclared", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/octet-stream", [&](size_t offset, httplib::DataSink& sink) {
            served += piece.size();
            return offset < Huge && !server.Stopping() && sink.write(piece.data(), piece.size());
        });
    });
    server.Start();
    EXPECT_EQ(BundleCache::MaxDownloadBytes(), 64u * 1024 * 1024);
    for (const char* path : {"/declared", "/undeclared"}) {
        SCOPED_TRACE(path);
        served = 0;
        Support::AllocationWatch::Reset();
        auto download = BundleDownload::Start(server.Url(path), "kite", Engine::Hash128::Of(path), 1234);
        std::chrono::duration<double, std::milli> worst{0};
        for (int i = 0; i < 3000 && !download->IsDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const auto start = std::chrono::steady_clock::now();
            Step();
            worst =
                std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start));
        }
        ASSERT_TRUE(download->IsDone());
        EXPECT_THAT(download->Error(), HasSubstr("Answer exceeds the size limit"));
        EXPECT_LT(served.load(), Huge / 4); // stopped near the cap, not at the end
        EXPECT_LT(Support::AllocationWatch::PeakGrowth(), 16u * 1024 * 1024);
        EXPECT_FALSE(BundleCache::IsVersionCached("kite", Engine::Hash128::Of(path)));
        // Measured, not asserted: the machine's load decides the time; the structure above decides the work.
        std::printf("[ measured ] the worst frame of %s took %.1f ms\n", path, worst.count());
    }
}

// The cap is a setting: a bundle over it fails, the same bundle under it loads.
TEST_F(BundleLimitsTest, TheDownloadCapIsASetting) {
    const std::string bytes = KiteBundle();
    Support::LoopbackServer server;
    server.Server().Get("/kite", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(bytes, "application/octet-stream");
    });
    server.Start();
    BundleCache::SetMaxDownloadBytes(bytes.size() - 1);
    auto refused = BundleDownload::Start(server.Url("/kite"), "kite", Engine::Hash128::Of("a"), 0);
    ASSERT_TRUE(StepUntilDone(refused));
    EXPECT_THAT(refused->Error(), HasSubstr("Answer exceeds the size limit"));
    BundleCache::SetMaxDownloadBytes(bytes.size());
    auto loaded = BundleDownload::Start(server.Url("/kite"), "kite", Engine::Hash128::Of("b"), 0);
    ASSERT_TRUE(StepUntilDone(loaded));
    EXPECT_EQ(loaded->Error(), "");
    EXPECT_TRUE(loaded->GetAssetBundle());
}

} // namespace
