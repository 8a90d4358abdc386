#include "EngineTest.h"
#include "ShellTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "src/navigation/SceneController.h"
#include "src/navigation/SceneNavigator.h"
#include "src/utils/depth/Layer.h"
#include "src/utils/depth/LayerRootHelper.h"

using PelkUtils::Depth::Layer;
using PelkUtils::Depth::LayerRootHelper;

namespace {

// The app's first scene "Boot" carries the helper on its root, beside the scene controller, over its root layer
// "Layers"; "Other" and "Title" carry a plain controller. The navigator raises the transitions.
class LayerRootHelperTest : public ShellTest::ShellFixture {
public:
    void SetUp() override {
        ShellFixture::SetUp();
        WriteScene("Boot", R"({"name": "BootRoot", "components": [{"type": "PelkNavigation.SceneController"},
            {"type": "PelkUtils.Depth.LayerRootHelper"}],
            "children": [{"name": "Layers", "components": [{"type": "PelkUtils.Depth.Layer"}]}]})");
        WritePlainScene("Other");
        WritePlainScene("Title");
        BootWith("Boot");
        Step();
        m_Helper = Engine::Object::FindObjectOfType<LayerRootHelper>();
        ASSERT_NE(m_Helper, nullptr);
        m_Helper->Reset();
    }
    void Go(const PelkCore::Scenes::SceneReference& target) {
        Navigator()->NavigateToScene(target, nullptr, nullptr, nullptr, true, false);
    }
    bool Idle() { return !Navigator()->IsBusy(); }
    static bool Disabled() { return Layer::IsLayerRegistrationDisabled(); }

    LayerRootHelper* m_Helper = nullptr;
};

TEST_F(LayerRootHelperTest, OwnTransitionsSwitchTheUpkeepOffAndOn) {
    ASSERT_EQ(m_Helper->RootLayers().size(), 1u) << "the authoring reset finds the \"Layers\" child";
    EXPECT_EQ(m_Helper->RootLayers()[0]->GetGameObject()->Name(), "Layers");
    EXPECT_FALSE(Disabled());

    // Off while the helper's scene goes out; its helper gone and no scene with a helper in, the flag does not
    // outlive the navigation.
    Go(Other());
    ASSERT_TRUE(StepUntil(Disabled));
    EXPECT_TRUE(Navigator()->IsBusy());
    ASSERT_TRUE(StepUntil([this] { return Idle(); }));
    EXPECT_EQ(CurrentSceneName(), "Other");
    Step();
    EXPECT_FALSE(Disabled());

    // A helper that comes in with its scene leaves the upkeep on once the scene is in.
    Go(Boot());
    ASSERT_TRUE(StepUntil([this] { return Idle(); }));
    EXPECT_EQ(CurrentSceneName(), "Boot");
    EXPECT_FALSE(Disabled());
}

TEST_F(LayerRootHelperTest, AFlagSetForATransitionDoesNotOutliveTheNavigation) {
    // The navigation fails (the target has no controller to register): the navigator is ready again without a
    // scene coming in, and the next frame clears the flag.
    WriteScene("Title", R"({"name": "TitleRoot"})");
    Go(Title());
    ASSERT_TRUE(StepUntil(Disabled));
    ASSERT_TRUE(StepUntil([this] { return Idle(); }));
    Step();
    EXPECT_FALSE(Disabled());
}

TEST_F(LayerRootHelperTest, ContentActivationHoldsTheFlagUntilDeactivation) {
    LayerRootHelper::OnProjectNavigatorWillActivateContent();
    Step(3);
    EXPECT_TRUE(Layer::IsLayerRegistrationDisabled()) << "a flag set by content activation stays";
    LayerRootHelper::OnProjectNavigatorDidDeactivateContent();
    EXPECT_FALSE(Layer::IsLayerRegistrationDisabled());
    m_Helper->DisableCascadingUpdates();
    EXPECT_TRUE(Layer::IsLayerRegistrationDisabled());
    m_Helper->EnableCascadingUpdates();
    EXPECT_FALSE(Layer::IsLayerRegistrationDisabled());
}

} // namespace
