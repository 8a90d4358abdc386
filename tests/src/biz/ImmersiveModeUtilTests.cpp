#include "EngineTest.h"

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
    EXPECT_NE(call.args[0].find(Engine::NativePlugins::ActivityClass), std::string::npos);
}

TEST_F(ImmersiveModeUtilTest, OneSharedHandlerOnTheNavigatorsWillNavigateEvent) {
    ImmersiveModeUtil::RegisterWithSceneNavigator();
    ImmersiveModeUtil::RegisterWithSceneNavigator();
    auto& event = PelkNavigation::SceneNavigator::Instance()->OnWillNavigateToScene();
    EXPECT_EQ(event.Count(), 1u);
    event.Raise(nullptr);
    EXPECT_EQ(Calls(), 1u);
}

} // namespace
