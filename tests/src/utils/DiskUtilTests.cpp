/*
 * Checks disk space queries and the low space decision built on them. InstallDisk replaces the
 * native class behind the Android queries with one that returns chosen numbers, so the threshold
 * can be tested at its boundary; the other tests remove the class or leave the file system to
 * answer.
 */
#include "EngineTest.h"

#include "engine/native/NativeClass.h"
#include "engine/native/NativePlugins.h"
#include "src/utils/AndroidDiskUtil.h"
#include "src/utils/iOSDiskUtil.h"

using PelkUtils::AndroidDiskUtil;

namespace {

class DiskUtilTest : public Support::EngineTest {
public:
    // Decimal gigabytes, so 100 * GB is 100,000,000,000 bytes.
    static constexpr int64_t GB = 1000LL * 1000 * 1000;

    void InstallDisk(int64_t total, int64_t available) {
        auto disk = std::make_shared<Engine::NativeClass>("com.tovrel.pelkutils.DiskUtil");
        // The numbers are captured by value because the functions are called after InstallDisk has
        // returned.
        disk->Static("_GetTotalBytes", [total](const Engine::NativeArgs&) { return Engine::NativeValue(total); });
        disk->Static("_GetAvailableBytes",
                     [available](const Engine::NativeArgs&) { return Engine::NativeValue(available); });
        Engine::NativePlugins::Get().Register(disk);
    }
};

TEST_F(DiskUtilTest, LowSpaceIsAtMostTenPercentOfTheTotal) {
    struct Case {
        int64_t available;
        bool low;
    };
    // A tenth of 100 GB is 10 GB, and exactly that much still counts as low.
    for (const Case c : {Case{9 * GB, true}, Case{10 * GB, true}, Case{11 * GB, false}}) {
        InstallDisk(100 * GB, c.available);
        EXPECT_EQ(AndroidDiskUtil::IsAvailableDiskSpaceLow(false), c.low) << c.available;
    }
    EXPECT_EQ(AndroidDiskUtil::LowDiskSpaceThreshold(true), 10 * GB);
    AndroidDiskUtil::LowDiskSpaceThresholdFunc = [](bool) { return int64_t{12} * 1000 * 1000 * 1000; };
    // The last case left 11 GB available, which is above the default 10 GB but below the 12 GB set
    // here.
    EXPECT_TRUE(AndroidDiskUtil::IsAvailableDiskSpaceLow(false)) << "the threshold function wins";
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// A failed query answers the largest value, so without the plug-in space never looks low.
TEST_F(DiskUtilTest, AFailedQueryIsLoggedAndAnswersTheLargestValue) {
    Engine::NativePlugins::Get().Unregister("com.tovrel.pelkutils.DiskUtil");
    EXPECT_EQ(AndroidDiskUtil::TotalBytes(false), INT64_MAX);
    EXPECT_EQ(AndroidDiskUtil::LowDiskSpaceThreshold(false), INT64_MAX / 10) << "no overflow";
    // The queries above have logged errors of their own, which would spoil the counts below.
    ClearLogs();
    // INT64_MAX available is far above the threshold of INT64_MAX / 10; one query of each kind
    // fails and logs once.
    EXPECT_FALSE(AndroidDiskUtil::IsAvailableDiskSpaceLow(false));
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Failed to get disk space availableBytes. Reason: "), 1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Failed to get disk space totalBytes. Reason: "), 1u);
    EXPECT_FALSE(PelkUtils::iOSDiskUtil::IsAvailableDiskSpaceLow());
    EXPECT_EQ(PelkUtils::iOSDiskUtil::AvailableBytes(), INT64_MAX);
}

TEST_F(DiskUtilTest, TheDesktopAnswerComesFromTheFileSystem) {
    EXPECT_GT(AndroidDiskUtil::TotalBytes(false), 0);
    // The real sizes are unknown, so the test checks relations between them instead of values.
    EXPECT_LE(AndroidDiskUtil::AvailableBytes(false), AndroidDiskUtil::TotalBytes(false));
}

} // namespace
