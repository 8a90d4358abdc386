/*
 * Feeds anti-aliasing levels to the quality settings and checks the stored value and the warning
 * for each.
 */
#include "EngineTest.h"

#include "engine/render/QualitySettings.h"

using namespace Engine;

using QualitySettingsTest = Support::EngineTest;

TEST_F(QualitySettingsTest, AntiAliasingKeepsTheFourLevelsAndRoundsOthersDown) {
    // Reads the starting value, so it has to come before the loop's first set.
    EXPECT_EQ(QualitySettings::AntiAliasing(), 0);
    struct Case {
        int level, stored;
        bool warns;
    } cases[] = {{8, 8, false}, {0, 0, false}, {2, 2, false}, {4, 4, false}, {1, 0, true},
                 {3, 2, true},  {7, 4, true},  {16, 8, true}, {-4, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Drops the previous case's warning, so that each count covers one call.
        ClearLogs();
        QualitySettings::SetAntiAliasing(c.level);
        EXPECT_EQ(QualitySettings::AntiAliasing(), c.stored);
        EXPECT_EQ(CountLogs(LogType::Warning, "Anti-aliasing level"), c.warns ? 1u : 0u);
    }
}
