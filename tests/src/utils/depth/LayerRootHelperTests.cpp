#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "src/navigation/SceneController.h"
#include "src/navigation/SceneNavigator.h"
#include "src/utils/depth/Layer.h"
#include "src/utils/depth/LayerRootHelper.h"

using PelkUtils::Depth::Layer;
using PelkUtils::Depth::LayerRootHelper;

namespace {

class LayerRootHelperTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        m_Navigator = PelkNavigation::SceneNavigator::Instance();
        Engine::GameObject* root = Engine::GameObject::Create("Root");
        m_Controller = root->AddComponent<PelkNavigation::SceneController>();
        Engine::GameObject* layers = Engine::GameObject::Create("Layers");
        layers->GetTransform()->SetParent(root->GetTransform(), false);
        m_Layer = layers->AddComponent<Layer>();
        m_Helper = root->AddComponent<LayerRootHelper>();
        m_Helper->Reset();
        Step();
    }
    void WillOut(PelkNavigation::SceneController* controller) {
        m_Navigator->OnSceneWillTransitionOut().Raise(controller, nullptr);
    }
    void WillIn(PelkNavigation::SceneController* controller) {
        m_Navigator->OnSceneWillTransitionIn().Raise(controller, nullptr);
    }

    PelkNavigation::SceneNavigator* m_Navigator = nullptr;
    PelkNavigation::SceneController* m_Controller = nullptr;
    Layer* m_Layer = nullptr;
    LayerRootHelper* m_Helper = nullptr;
};

TEST_F(LayerRootHelperTest, OwnTransitionsSwitchTheUpkeepOffAndOn) {
    ASSERT_EQ(m_Helper->RootLayers().size(), 1u) << "the authoring reset finds the \"Layers\" child";
    EXPECT_EQ(m_Helper->RootLayers()[0].Get(), m_Layer);
    EXPECT_FALSE(Layer::IsLayerRegistrationDisabled());

    Engine::GameObject* other = Engine::GameObject::Create("Other");
    auto* otherController = other->AddComponent<PelkNavigation::SceneController>();
    WillOut(otherController);
    EXPECT_FALSE(Layer::IsLayerRegistrationDisabled()) << "another scene's transition is ignored";

    WillOut(m_Controller);
    EXPECT_TRUE(Layer::IsLayerRegistrationDisabled());
    WillIn(m_Controller);
    EXPECT_FALSE(Layer::IsLayerRegistrationDisabled());
}

TEST_F(LayerRootHelperTest, AFlagSetForATransitionDoesNotOutliveTheNavigation) {
    // The scene went out but the navigation ended without bringing anything in (it failed): the navigator
    // is ready again, so the next frame clears the flag and rebuilds.
    WillOut(m_Controller);
    ASSERT_TRUE(Layer::IsLayerRegistrationDisabled());
    ASSERT_FALSE(m_Navigator->IsBusy());
    Step();
    EXPECT_FALSE(Layer::IsLayerRegistrationDisabled());

    // The helper that set it is gone and no scene with a helper came in.
    WillOut(m_Controller);
    Engine::Object::Destroy(m_Helper->GetGameObject());
    Step(3);
    EXPECT_FALSE(Layer::IsLayerRegistrationDisabled());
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
