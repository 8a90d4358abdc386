/*
 * Checks the life of the shared bundle handles that are registered by name, from the first lookup
 * to disposal. A lookup creates the handle if needed and adds a reference that is released again
 * by itself; callers who want to keep it must call Retain and later Release. A load routine
 * obtains an adaptor, from an installed factory or else from the bundle map, and ends with a
 * bundle or an error text. When the count runs out, or Dispose is called, the handle leaves the
 * registry and is not used again.
 */
#include "ContentDownloaderTest.h"

#include "src/app/contentdownloader/DownloadYieldInstruction.h"
#include "src/app/contentdownloader/LoadAssetBundleProgressReportItem.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Exceptions.h"
#include "engine/core/LogType.h"

namespace DownloaderTest {
namespace {

using Reference = std::shared_ptr<DownloadAssetBundleReference>;

// Shares the fixture's server switches and stepping, and adds a short way to look into the
// registry.
class DownloadAssetBundleReferenceTest : public ContentDownloaderTest {
public:
    static const auto& References() { return DownloadAssetBundleReference::References(); }
};

TEST_F(DownloadAssetBundleReferenceTest, OneHandlePerNameCountedUntilItsLastReleaseDisposesIt) {
    Reference first = DownloadAssetBundleReference::FindOrCreateReference("meadow");
    first->Retain();
    // Creation, the load routine, the lookup and the caller's retain.
    EXPECT_EQ(first->ReferenceCount(), 4);
    Reference second = DownloadAssetBundleReference::FindOrCreateReference("meadow");
    second->Retain();
    EXPECT_EQ(second, first);
    // The second lookup and its Retain raise the 4 to 6. The load routine is not started again, or
    // there would be one more.
    EXPECT_EQ(first->ReferenceCount(), 6);
    EXPECT_TRUE(first->KeepWaiting());
    ASSERT_TRUE(StepUntil([&] { return first->IsDone(); }));
    Step();
    // The three autoreleases and the routine's own reference are gone.
    EXPECT_EQ(first->ReferenceCount(), 2);
    EXPECT_EQ(first->Error(), "");
    EXPECT_EQ(first->Progress(), 1.0f);
    EXPECT_TRUE(first->GetAssetBundle()); // no factory installed: the map's adaptor loads the bundle
    EXPECT_EQ(References().count("meadow"), 1u);

    first->Release();
    EXPECT_FALSE(first->IsDisposed());
    // The last release disposes the handle on the spot, without another frame. From then on the
    // count reads -1, which sets a disposed handle apart from one whose count is merely 0.
    second->Release();
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_EQ(first->ReferenceCount(), -1);
    EXPECT_FALSE(first->GetAssetBundle());
    EXPECT_FALSE(first->GetAdaptor());
    EXPECT_EQ(References().count("meadow"), 0u);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "DownloadAssetBundleReference.Dispose(): meadow"), 1u);
    // Disposing clears the error, and further releases and retains change nothing.
    EXPECT_EQ(first->Error(), "");
    first->Release();
    first->Retain();
    EXPECT_EQ(first->ReferenceCount(), -1);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "DownloadAssetBundleReference.Dispose()"), 1u);

    // The disposed handle is no longer registered, so the same name yields a new one.
    Reference next = DownloadAssetBundleReference::FindOrCreateReference("meadow");
    EXPECT_NE(next, first);
    EXPECT_EQ(References().at("meadow"), next);
}

TEST_F(DownloadAssetBundleReferenceTest, AHandleNobodyRetainsIsDisposedOnceLoadedAndAutoreleased) {
    Reference handle = DownloadAssetBundleReference::FindOrCreateReference("meadow");
    EXPECT_EQ(DownloadAssetBundleReference::FindReference("meadow"), handle);
    // Creation, the load routine and the two lookups: FindReference counts as well. Nobody calls
    // Retain, so all four run out by themselves.
    EXPECT_EQ(handle->ReferenceCount(), 4);
    ASSERT_TRUE(StepUntil([&] { return handle->IsDisposed(); }, 10));
    EXPECT_EQ(DownloadAssetBundleReference::FindReference("meadow"), nullptr);
    EXPECT_TRUE(References().empty());
}

TEST_F(DownloadAssetBundleReferenceTest, AnEmptyNameIsRefused) {
    EXPECT_THROW(DownloadAssetBundleReference::FindReference(""), Engine::ArgumentNullException);
    EXPECT_THROW(DownloadAssetBundleReference::FindOrCreateReference(""), Engine::ArgumentNullException);
    // Only the empty name throws. A name that is merely not registered gives null.
    EXPECT_EQ(DownloadAssetBundleReference::FindReference("meadow"), nullptr);
    EXPECT_TRUE(References().empty());
}

// Every way to fail ends the same: the handle is done, has a progress of -1 and no adaptor, and
// keeps its error text until it is disposed.
TEST_F(DownloadAssetBundleReferenceTest, AHandleWithoutAnAdaptorOrWithAFailedOneEndsWithItsText) {
    struct Case {
        const char* label;
        std::string name;
        DownloadAssetBundleReference::AdaptorFactory factory;
        std::string error; // the start of it
    };
    const Case cases[] = {
        {"not in the map", "nowhere", nullptr, "Could not create adaptor for asset bundle: nowhere"},
        {"factory gives none", "meadow", [](const std::string&) { return DownloadAssetBundleReference::Adaptor(); },
         "Could not create adaptor for asset bundle: meadow"},
        {"factory throws", "meadow",
         [](const std::string&) -> DownloadAssetBundleReference::Adaptor { throw std::runtime_error("no way"); },
         "Could not create adaptor for asset bundle: meadow"},
        {"download fails", "kite", nullptr, "[HAB] "},
    };
    m_Fail = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set in every round, also to null, which brings back the map's adaptor. The last row
        // needs this after the factory that throws.
        DownloadAssetBundleReference::SetCreateAdaptor(c.factory);
        Reference handle = DownloadAssetBundleReference::FindOrCreateReference(c.name);
        // Without this reference the handle would be disposed after loading, and disposing clears
        // the error that is read below.
        handle->Retain();
        ASSERT_TRUE(StepUntil([&] { return handle->IsDone(); }));
        EXPECT_EQ(handle->Error().rfind(c.error, 0), 0u) << handle->Error();
        EXPECT_EQ(handle->Progress(), -1.0f);
        EXPECT_FALSE(handle->GetAdaptor());
        EXPECT_FALSE(handle->IsDisposed());
        handle->Release();
        // Temporary references may still be pending after the Release, and these frames let them
        // run out.
        Step(2);
        EXPECT_TRUE(handle->IsDisposed());
    }
}

// Dispose is called here while the caller's reference is still held, so it must work whatever the
// count is.
TEST_F(DownloadAssetBundleReferenceTest, ProgressIsReadFromTheAdaptorAndDisposingMidwayStopsTheDownload) {
    m_Hang = true;
    Reference handle = DownloadAssetBundleReference::FindOrCreateReference("kite");
    handle->Retain();
    PelkApp::ContentDownloader::LoadAssetBundleProgressReportItem item(handle);
    ASSERT_TRUE(StepUntil([&] { return Hits("kite") == 1; }));
    Step(3);
    EXPECT_TRUE(handle->KeepWaiting());
    EXPECT_GE(item.Progress(), 0.0f);
    EXPECT_LT(item.Progress(), 1.0f);
    // Without a handle the item reports 0, so a report can be read before there is anything to
    // load.
    EXPECT_EQ(PelkApp::ContentDownloader::LoadAssetBundleProgressReportItem(nullptr).Progress(), 0.0f);

    handle->Dispose();
    EXPECT_TRUE(handle->IsDone());
    EXPECT_TRUE(handle->IsDisposed());
    EXPECT_FALSE(handle->GetAdaptor());
    EXPECT_EQ(handle->Error(), "") << "disposing clears the error";
    EXPECT_EQ(handle->AssetBundleName(), "") << "and forgets the name";
    // The name is free at once, even though the transfer is still held open.
    EXPECT_TRUE(References().empty());
    m_Hang = false;
    // The transfer ends only now. Its late result must not bring the disposed handle back to life.
    Step(5);
    EXPECT_EQ(handle->ReferenceCount(), -1);
}

// Made while the application quits (no bundle loader), a handle stays empty: not waiting, no name, no error, a
// count of 0. It is registered all the same, and the find counts it once with no release to follow.
TEST_F(DownloadAssetBundleReferenceTest, AHandleMadeWhileQuittingStaysEmptyYetIsRegistered) {
    // Called before quitting so that the downloader already exists by then.
    Downloader();
    GetRuntime().Quit();
    Reference handle = DownloadAssetBundleReference::FindOrCreateReference("meadow");
    EXPECT_TRUE(handle->IsDone());
    EXPECT_EQ(handle->Error(), "");
    EXPECT_EQ(handle->Progress(), 0.0f);
    EXPECT_EQ(handle->AssetBundleName(), "");
    // Just the lookup's reference. Normally creation and the load routine would make it 3.
    EXPECT_EQ(handle->ReferenceCount(), 1);
    ASSERT_EQ(References().count("meadow"), 1u);
    EXPECT_EQ(References().at("meadow"), handle);
    StepWithDelta(FrameDelta); // the host no longer steps by itself once quitting
    EXPECT_EQ(handle->ReferenceCount(), 1) << "no loader runs an autorelease";
    EXPECT_EQ(DownloadAssetBundleReference::FindOrCreateReference("meadow"), handle);
    // The second lookup finds the registered handle and adds one more reference, which again
    // stays.
    EXPECT_EQ(handle->ReferenceCount(), 2);
}

} // namespace
} // namespace DownloaderTest
