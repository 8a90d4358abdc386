/*
 * Runs the mock downloader through its three uses: yield instructions on their own, queued
 * downloads that complete or fail, and refreshes that finish or are cancelled. Every test reaches
 * the one shared instance through the fixture, sets its times and error before the request that
 * should use them, and then advances frames by hand. The expected values rest on about 60 frames
 * to a second, so 30 steps are half a second.
 */
#include "ContentDownloaderTest.h"

#include "src/app/contentdownloader/MockContentDownloader.h"
#include "src/app/contentdownloader/MockDownloadYieldInstruction.h"
#include "src/app/contentdownloader/MockRefreshYieldInstruction.h"

#include "engine/core/GameObject.h"
#include "engine/data/Type.h"

namespace DownloaderTest {
namespace {

using PelkApp::ContentDownloader::MockContentDownloader;
using PelkApp::ContentDownloader::MockDownloadYieldInstruction;
using PelkApp::ContentDownloader::MockRefreshYieldInstruction;
using Strings = std::vector<std::string>;

class MockContentDownloaderTest : public ContentDownloaderTest {
public:
    // The first call steps one frame after fetching the instance. The flag keeps later calls from
    // stepping, so passing Mock() as an argument in the middle of a timed test does not move the
    // clock.
    MockContentDownloader* Mock() {
        MockContentDownloader* mock = MockContentDownloader::Instance();
        if (!m_MockStarted) {
            m_MockStarted = true;
            Step();
        }
        return mock;
    }
    ItemPtr MockItem(const std::string& guid) { return Mock()->GetContentDownloadItem(Content(guid)); }

private:
    bool m_MockStarted = false;
};

TEST_F(MockContentDownloaderTest, MockDownloadsEndAtOnceWithoutTimeOrWithAnErrorAndCountUpOtherwise) {
    // No frame is stepped before the checks, so a zero time has to finish the instruction by
    // itself. Its progress still reads 0, so completion must be read from IsDone.
    auto instant = std::make_shared<MockDownloadYieldInstruction>(Mock(), 0.0f, ContentDownloadError::None);
    EXPECT_TRUE(instant->IsDone());
    EXPECT_EQ(instant->DownloadError(), ContentDownloadError::None);
    EXPECT_EQ(instant->ProgressReport()->TotalProgress(), 0.0f);
    EXPECT_FALSE(instant->ResourceAssetBundle());

    // The error wins over the 5 seconds: the instruction is done before any frame passes.
    auto failing = std::make_shared<MockDownloadYieldInstruction>(Mock(), 5.0f, ContentDownloadError::NoWifi);
    EXPECT_TRUE(failing->IsDone());
    EXPECT_EQ(failing->DownloadError(), ContentDownloadError::NoWifi);

    auto timed = std::make_shared<MockDownloadYieldInstruction>(Mock(), 1.0f, ContentDownloadError::None);
    Step(30);
    EXPECT_FALSE(timed->IsDone());
    // After 30 of 60 frames the progress is 0.5. The tolerance of 0.02 is a little more than one
    // frame, 1/60 or about 0.017.
    EXPECT_NEAR(timed->ProgressReport()->TotalProgress(), 0.5f, 0.02f);
    // This makes 61 frames, one more than a second needs, so rounding in the summed frame times
    // cannot leave the download unfinished.
    Step(31);
    EXPECT_TRUE(timed->IsDone());

    auto refresh = std::make_shared<MockRefreshYieldInstruction>(Mock(), 0.5f);
    // Half a second is 30 frames: 29 fall short, and two more make 31.
    Step(29);
    EXPECT_FALSE(refresh->IsDone());
    Step(2);
    EXPECT_TRUE(refresh->IsDone());
    EXPECT_EQ(refresh->DownloadState(), ContentDownloadState::Unknown);
}

TEST_F(MockContentDownloaderTest, TheMockDownloaderRunsTheQueueWithItsTimeAndError) {
    MockContentDownloader* mock = Mock();
    EXPECT_EQ(mock->GetGameObject()->Name(), MockContentDownloader::ObjectName);
    EXPECT_EQ(MockContentDownloader::Instance(), mock);
    EXPECT_EQ(mock->MockError(), ContentDownloadError::None);
    EXPECT_EQ(mock->MockDownloadTime(), 2.0f);
    EXPECT_EQ(mock->MockQueuedTime(), 2.0f);
    EXPECT_FALSE(mock->UseMockDownloader());
    // The lookup goes by the full type name and the field's own name, so renaming either one
    // breaks this test.
    const Engine::Type* type = Engine::Type::Find("PelkApp.ContentDownloader.MockContentDownloader");
    ASSERT_TRUE(type);
    EXPECT_TRUE(type->FindField("m_MockQueuedTime"));

    EventLog events(*mock);
    mock->SetMockDownloadTime(0.0f);
    const ItemPtr meadow = MockItem(MeadowGuid), kite = MockItem(KiteGuid);
    meadow->RequestDownload();
    ASSERT_TRUE(StepUntilState(meadow, ContentDownloadState::Complete, 10));
    // A mock download completes without a bundle, so code that waits for Complete can still meet
    // an empty one here.
    EXPECT_FALSE(meadow->ResourceAssetBundle());
    EXPECT_EQ(meadow->DownloadProgress(), 1.0f);

    // The error is set only after the first item has completed, so it touches the second alone.
    // The download time is still 0.
    mock->SetMockError(ContentDownloadError::UnknownError);
    kite->RequestDownload();
    ASSERT_TRUE(StepUntilState(kite, ContentDownloadState::Error, 10));
    EXPECT_EQ(kite->Error(), ContentDownloadError::UnknownError);
    // Finish follows an error as well, with false as its result.
    EXPECT_EQ(events.Entries(), (Strings{"Start(Meadow)", "Finish(Meadow,true)", "Start(Kite)",
                                         "Error(UnknownError,,,Kite)", "Finish(Kite,false)"}));
    EXPECT_EQ(Hits("kite"), 0);
}

TEST_F(MockContentDownloaderTest, ARefreshTakesTheQueuedTimeAndCanBeCancelled) {
    MockContentDownloader* mock = Mock();
    mock->SetMockQueuedTime(0.5f);
    const ItemPtr meadow = MockItem(MeadowGuid), kite = MockItem(KiteGuid);
    int refreshed = 0;
    kite->OnRefreshStateChange().Add([&refreshed](ContentDownloadItem&) { ++refreshed; });
    mock->RequestRefresh(std::vector<ItemPtr>{meadow, kite});
    EXPECT_EQ(meadow->State(), ContentDownloadState::Refreshing);
    // Refreshes run one at a time: the second item starts when the first is done. That takes about
    // 30 frames, and 40 leaves some slack.
    ASSERT_TRUE(StepUntil([&] { return kite->State() == ContentDownloadState::Refreshing; }, 40));
    EXPECT_TRUE(meadow->IsRefreshed());
    EXPECT_EQ(meadow->State(), ContentDownloadState::Unknown);

    kite->CancelRefresh();
    EXPECT_EQ(kite->State(), ContentDownloadState::Unknown);
    EXPECT_FALSE(kite->RefreshYieldInstruction());
    // 40 frames would be enough for the 0.5 seconds, so a refresh still running after the cancel
    // would show up here.
    Step(40);
    EXPECT_FALSE(kite->IsRefreshed());
    EXPECT_EQ(refreshed, 0);

    // A refresh of a queued item only repeats the notification; so does any request once refreshed.
    mock->SetMockDownloadTime(10.0f);
    kite->RequestDownload();
    kite->RequestRefresh();
    EXPECT_EQ(kite->State(), ContentDownloadState::Queued);
    EXPECT_EQ(refreshed, 1);
    kite->RequestRefresh();
    EXPECT_EQ(refreshed, 2);
    EXPECT_FALSE(kite->RefreshYieldInstruction());
}

} // namespace
} // namespace DownloaderTest
