/*
 * Checks that immersive mode is requested through the plug-in with the host activity, and that the
 * request is tied to scene navigation. The first fixture calls the utility directly. The second
 * boots a shell with two plain scenes, registers the handler and navigates, so the call has to
 * come through the navigator's event. Both count recorded plug-in calls.
 */
#include "EngineTest.h"
#include "ShellTest.h"

#include "src/biz/ImmersiveModeUtil.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/native/NativePlugins.h"

namespace {

using PelkBiz::ImmersiveModeUtil;

class ImmersiveModeUtilTest : public Support::EngineTest {
public:
    size_t Calls() {
        return Engine::NativePlugins::Get().CountCalls(ImmersiveModeUtil::PluginClass, ImmersiveModeUtil::PluginMethod);
    }
};

TEST_F(ImmersiveModeUtilTest, ThePlugInIsGivenTheActivity) {
    ImmersiveModeUtil::ActivateImmersiveMode();
    ASSERT_EQ(Calls(), 1u);
    const Engine::NativeCall& call = Engine::NativePlugins::Get().Calls().back();
    ASSERT_EQ(call.args.size(), 1u);
    // The recorded arguments are descriptions in text form, so the activity is recognised by its
    // class name inside the string.
    EXPECT_NE(call.args[0].find(Engine::NativePlugins::ActivityClass), std::string::npos);
}

// A navigation from the first scene to another, with the handler registered twice.
class ImmersiveNavigationTest : public ShellTest::ShellFixture {
public:
    size_t Calls() {
        return Engine::NativePlugins::Get().CountCalls(ImmersiveModeUtil::PluginClass, ImmersiveModeUtil::PluginMethod);
    }
};

TEST_F(ImmersiveNavigationTest, OneSharedHandlerOnTheNavigatorsWillNavigateEvent) {
    WritePlainScene("Boot");
    WritePlainScene("Other");
    BootWith("Boot");
    ImmersiveModeUtil::RegisterWithSceneNavigator();
    ImmersiveModeUtil::RegisterWithSceneNavigator();
    EXPECT_EQ(Navigator()->OnWillNavigateToScene().Count(), 1u);
    // Taken just before navigating, so that plug-in calls recorded earlier do not count towards
    // the result.
    const size_t before = Calls();
    Navigator()->NavigateToScene(Other(), nullptr, nullptr, nullptr, true, false);
    // The navigation is stepped until the new scene is current. A handler registered twice would
    // make the difference below 2.
    ASSERT_TRUE(StepUntil([&] { return CurrentSceneName() == "Other"; }));
    EXPECT_EQ(Calls() - before, 1u);
}

} // namespace
