/*
 * Checks that a pause lowers the target frame rate to 30 and a resume brings back the earlier
 * rate, unless something else has changed it meanwhile. Most of the checks call the pause handler
 * directly; the last one pauses the runtime to show that the notification arrives by that way too.
 */
#include "EngineTest.h"

#include "src/app/FrameRateCrashFix.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

#include <optional>
#include <vector>

namespace {

using PelkApp::FrameRateCrashFix;

class FrameRateCrashFixTest : public Support::EngineTest {};

TEST_F(FrameRateCrashFixTest, OneInstanceKeptAcrossSceneLoads) {
    FrameRateCrashFix* fix = FrameRateCrashFix::Instance();
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(FrameRateCrashFix::Instance(), fix);
    EXPECT_EQ(fix->GetGameObject()->Name(), "FrameRateCrashFix Singleton");
    EXPECT_EQ(fix->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    // Outside of quitting, losing the instance is not final: the next Instance() call makes a new
    // one.
    Engine::Object::DestroyImmediate(fix->GetGameObject());
    EXPECT_NE(FrameRateCrashFix::Instance(), nullptr);
}

// A step is a pause notification (true / false) or, as nullopt, something else setting the rate to 45.
struct PauseCase {
    const char* name;
    std::vector<std::optional<bool>> steps;
    int expected;
};

TEST_F(FrameRateCrashFixTest, PausesDropTo30AndResumesRestore) {
    const PauseCase cases[] = {
        {"pause, resume", {true, false}, 60},
        {"pause only", {true}, 30},
        // Two pauses in a row must not save the paused rate.
        {"pause, pause, resume", {true, true, false}, 60},
        {"pause, pause, resume, pause, resume", {true, true, false, true, false}, 60},
        // Someone else chose a rate while paused: the resume leaves it.
        {"pause, 45, resume", {true, std::nullopt, false}, 45},
        {"resume without a pause", {false}, 60},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh instance for each case, so that no rate saved in the previous one carries over.
        // The 60 set below is the rate that a resume should restore.
        Engine::Object::DestroyImmediate(FrameRateCrashFix::Instance()->GetGameObject());
        FrameRateCrashFix* fix = FrameRateCrashFix::Instance();
        Engine::Application::SetTargetFrameRate(60);
        for (const std::optional<bool>& step : c.steps) {
            if (!step) {
                Engine::Application::SetTargetFrameRate(45);
                continue;
            }
            fix->OnApplicationPause(*step);
            // Checked after every pause, so in "pause, pause, resume" the second pause must also
            // leave 30 while the saved rate stays 60.
            if (*step) {
                EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
            }
        }
        EXPECT_EQ(Engine::Application::TargetFrameRate(), c.expected);
    }
}

TEST_F(FrameRateCrashFixTest, TheHostsPauseReachesIt) {
    FrameRateCrashFix::Instance();
    Engine::Application::SetTargetFrameRate(60);
    GetRuntime().SetPaused(true);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
    GetRuntime().SetPaused(false);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
}

} // namespace
