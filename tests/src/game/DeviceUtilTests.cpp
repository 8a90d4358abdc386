/*
 * Checks how a device is classed as slow from its renderer name and its API level, with the
 * fixture's setters posing as other devices and the plain desktop as the last case.
 */
#include "GameTest.h"

#include "src/game/DeviceUtil.h"

namespace {

using Aerivo::DeviceUtil;

class DeviceUtilTest : public GameTest::DeviceTest {};

TEST_F(DeviceUtilTest, SlowDevicesByRendererAndApiLevel) {
    struct Case {
        const char* renderer;
        std::optional<std::string> apiLevel; // none: no business overlay
        bool slow;
    };
    // Either condition is enough: the listed renderer is slow even at level 30, and another one is
    // slow at 15 but not at 16. The name is case-sensitive, and text such as 15.5 is not taken as
    // a level.
    const Case cases[] = {
        {"PowerVR SGX 540", "30", true},   {"powervr sgx 540", "30", false}, {"PowerVR SGX 540", std::nullopt, true},
        {"Adreno (TM) 530", "15", true},   {"Adreno (TM) 530", "16", false}, {"Adreno (TM) 530", std::nullopt, false},
        {"Adreno (TM) 530", "abc", false}, {"Adreno (TM) 530", "", false},   {"Adreno (TM) 530", "15.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.renderer) + " / " + c.apiLevel.value_or("no overlay"));
        // Restarts the fixture for each row, so no renderer or level carries over. The order keeps
        // the calls paired with the framework's own.
        TearDown();
        SetUp();
        SetRenderer(c.renderer);
        SetApiLevel(c.apiLevel);
        EXPECT_EQ(DeviceUtil::IsSlowDevice(), c.slow);
    }
}

TEST_F(DeviceUtilTest, TheRuleAsksThePlatformOnEveryRead) {
    SetRenderer("Mali-400");
    EXPECT_FALSE(DeviceUtil::IsSlowDevice());
    // Changed without a restart: an answer remembered from the first read would still be false.
    SetRenderer("PowerVR SGX 540");
    EXPECT_TRUE(DeviceUtil::IsSlowDevice());
}

TEST_F(DeviceUtilTest, TheDesktopIsAFastDeviceWithHighAntiAliasing) {
    EXPECT_FALSE(DeviceUtil::IsSlowDevice());
    EXPECT_FALSE(DeviceUtil::IsLowMemoryDevice());
    EXPECT_EQ(DeviceUtil::AntiAliasLevel(), Aerivo::DeviceUtilAntiAliasLevel::High);
    EXPECT_EQ(Logs().size(), 0u);
}

} // namespace
