/*
 * Checks that the intro scene leads to the title whatever next scene its file names. The fixture
 * writes an intro whose NextScene and m_PromoScene both hold the Guid of Other, while m_TitleScene
 * holds that of Title. The test boots into it, gives it a short logo animation and follows the
 * navigator until Title is the current scene.
 */
#include "MeshTestSupport.h"
#include "ShellTest.h"

#include "src/family/nivvet/IntroSceneController.h"

namespace {

using ShellTest::SceneReference;

// The intro names the promotion scene as its next scene in the file; the app's intro goes to the title anyway.
class NivvetIntroTest : public ShellTest::ShellFixture {
public:
    void SetUp() override {
        ShellFixture::SetUp();
        WriteScene("Intro", Engine::Format(R"({{"name": "IntroRoot", "components": [{{"type":
            "Nivvet.IntroSceneController", "fields": {{"NextScene": {{"Guid": "{0}"}},
            "m_PromoScene": {{"Guid": "{0}"}}, "m_TitleScene": {{"Guid": "{1}"}}}}}}]}})",
                                           ShellTest::OtherGuid, ShellTest::TitleGuid));
        WritePlainScene("Title");
        WritePlainScene("Other");
    }
};

TEST_F(NivvetIntroTest, TheIntroAlwaysGoesOnToTheTitle) {
    BootWith("Intro");
    auto* intro = dynamic_cast<Nivvet::IntroSceneController*>(Navigator()->GetSceneController(Intro()));
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->PromoScene(), Other());
    EXPECT_EQ(intro->ChooseNextScene(), Title());
    MeshTest::Rig logo = MeshTest::MakeRig(MeshTest::MakeAnimation(3, 1, 10), "Logo");
    logo.object->GetTransform()->SetParent(intro->GetTransform(), false);
    // Set after the boot but before the first frame, since the intro starts in that frame and
    // moves on when this animation ends.
    intro->SetIntroAnimator(logo.animator);

    Step();
    EXPECT_EQ(intro->NextScene(), Title()) << "taken over when the intro starts";
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsBusy(); }, 60)) << "moves on at the end of the animation";
    EXPECT_EQ(Navigator()->TargetScene(), Title());
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
    EXPECT_EQ(CurrentSceneName(), "Title");
}

} // namespace
