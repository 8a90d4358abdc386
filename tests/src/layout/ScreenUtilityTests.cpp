/*
 * Checks how platform, pixel size and density become sizes in points and device classes. The tests
 * set the platform and the host's screen, then read ScreenUtility's static functions, which look
 * at both afresh. The rule that tells phones from pads is the exception: it is chosen at first use
 * and kept, so DeviceTypeDetection::Reset has to run before a screen that needs the other rule.
 */
#include "EngineTest.h"

#include "engine/core/Application.h"
#include "engine/input/Screen.h"
#include "src/layout/DeviceTypeDetection.h"
#include "src/layout/ScreenUtility.h"

using Engine::RuntimePlatform;
using PelkLayout::ScreenUtility;

namespace {

class ScreenUtilityTest : public Support::EngineTest {};

// One screen and the values expected from it. Points are mostly pixels divided by the ratio: 1080
// / 1.35 = 800 and 750 / 2.34375 = 320. The editor phone window differs: its ratio stays 1, yet
// 1136 x 640 pixels give 568 x 320 points.
struct MetricsCase {
    const char* name;
    RuntimePlatform platform;
    int width, height;
    float dpi;
    float ratio, heightInPoints, widthInPoints;
    bool phone, retina;
};

TEST_F(ScreenUtilityTest, MetricsFollowPlatformDensityAndShape) {
    const MetricsCase cases[] = {
        {"Android dense", RuntimePlatform::Android, 1920, 1080, 420, 1.35f, 800, 1422.2222f, false, true},
        {"Android at 213 dpi is sparse", RuntimePlatform::Android, 1280, 800, 213, 1, 800, 1280, false, false},
        {"pad by diagonal", RuntimePlatform::IPhonePlayer, 2048, 1536, 264, 2, 768, 1024, false, true},
        {"phone by diagonal", RuntimePlatform::IPhonePlayer, 1334, 750, 326, 2.34375f, 320, 569.17334f, true, true},
        {"no density, 4:3 is no phone", RuntimePlatform::IPhonePlayer, 1024, 768, 0, 1, 768, 1024, false, false},
        {"no density, 16:9 is a phone", RuntimePlatform::IPhonePlayer, 1136, 640, 0, 1, 640, 1136, true, false},
        {"no density, portrait 16:9 is a phone", RuntimePlatform::IPhonePlayer, 640, 1136, 0, 1, 1136, 640, true,
         false},
        {"editor portrait pad window", RuntimePlatform::OSXEditor, 768, 1024, 0, 1, 1024, 768, false, false},
        {"editor landscape phone window", RuntimePlatform::WindowsEditor, 1136, 640, 0, 1, 320, 568, true, false},
    };
    for (const MetricsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the rule chosen for an earlier row would judge the next one. The 326 dpi
        // row measures the diagonal, while the row after it has no density and needs the aspect
        // rule.
        PelkLayout::DeviceTypeDetection::Reset();
        Engine::Application::SetPlatform(c.platform);
        Host().SetScreen(c.width, c.height, c.dpi);
        EXPECT_FLOAT_EQ(ScreenUtility::PointsToPixelsRatio(), c.ratio);
        EXPECT_FLOAT_EQ(ScreenUtility::CalculateHeightInPoints(), c.heightInPoints);
        EXPECT_NEAR(ScreenUtility::WidthInPoints(), c.widthInPoints, 1e-3f);
        EXPECT_EQ(ScreenUtility::SizeInPoints().y, ScreenUtility::HeightInPoints());
        EXPECT_EQ(ScreenUtility::IsPhone(), c.phone);
        EXPECT_EQ(ScreenUtility::IsRetina(), c.retina);
        EXPECT_EQ(ScreenUtility::IsKindle(), c.platform == RuntimePlatform::Android);
        EXPECT_EQ(ScreenUtility::IsEditor(),
                  c.platform == RuntimePlatform::OSXEditor || c.platform == RuntimePlatform::WindowsEditor);
    }
}

TEST_F(ScreenUtilityTest, AndroidIsNeverAPhoneWhateverItsSize) {
    Engine::Application::SetPlatform(RuntimePlatform::Android);
    // The same screen as the "phone by diagonal" row, so only the platform can change the answer.
    // The height is 800 points here too, as it is for the 1080 and 800 pixel high Android rows.
    Host().SetScreen(1334, 750, 326);
    EXPECT_TRUE(ScreenUtility::IsPhoneSize(ScreenUtility::Size())) << "the size test alone says phone";
    EXPECT_FALSE(ScreenUtility::IsPhone());
    EXPECT_FLOAT_EQ(ScreenUtility::CalculateHeightInPoints(), 800.0f);
}

TEST_F(ScreenUtilityTest, DetectorIsChosenOnceByTheDensityAtFirstUse) {
    Engine::Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    Host().SetScreen(1024, 768, 0);
    EXPECT_FALSE(ScreenUtility::IsPhone()) << "aspect rule: 1.33 : 1";
    // 1024 x 768 at 400 dpi has a 3.2 inch diagonal, but the aspect rule chosen first stays.
    Host().SetScreen(1024, 768, 400);
    EXPECT_FALSE(ScreenUtility::IsPhone());
    PelkLayout::DeviceTypeDetection::Reset();
    EXPECT_TRUE(ScreenUtility::IsPhone()) << "chosen afresh: by diagonal";
}

} // namespace
