/*
 * Checks that a project with two contents is turned to portrait and back, while a project with one
 * content, or without project settings, keeps its screen as it was. The orientation and the four
 * autorotation flags are global engine state, so the tests record them before the helper runs and
 * compare afterwards. The helper keeps the old values between the two transitions, and the same
 * helper object must therefore make both calls.
 */
#include "MapTest.h"

#include "src/app/LoadingSpinner.h"
#include "src/app/content/PortraitAppHelper.h"
#include "src/layout/LayoutComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/input/Screen.h"

namespace {

using Engine::ScreenOrientation;
using PelkApp::Content::PortraitAppHelper;
namespace Screen = Engine::Screen;

// Counts its applications.
class CountingLayout : public PelkLayout::LayoutComponent {
public:
    int m_Applied = 0;
    void Apply() override { ++m_Applied; }
};

class PortraitAppHelperTest : public Support::MapTest {
public:
    // Both content files are written in either case and only the project's list differs; any
    // number other than 2 gives a list of one.
    void WriteProject(int contents) {
        WriteSettings("Contents/A.settings", "000000000000000000000000000c0001", "AppTest.FlyingContent", "");
        WriteSettings("Contents/B.settings", "000000000000000000000000000c0002", "AppTest.PuzzleContent", "");
        const std::string list = contents == 2 ? R"({"guid": "000000000000000000000000000c0001"},
                                                    {"guid": "000000000000000000000000000c0002"})"
                                               : R"({"guid": "000000000000000000000000000c0001"})";
        WriteSettings("Resources/ProjectInfo.settings", "000000000000000000000000000c0000",
                      "PelkApp.Project.ProjectInfo", "\"m_ContentInfo\": [" + list + "]");
    }

    // The order matters: the flags are compared element by element with the helper's saved
    // rotation settings.
    static std::vector<bool> Flags() {
        return {Screen::AutorotateToPortrait(), Screen::AutorotateToPortraitUpsideDown(),
                Screen::AutorotateToLandscapeLeft(), Screen::AutorotateToLandscapeRight()};
    }
};

TEST_F(PortraitAppHelperTest, ACompositeAppTurnsToPortraitAndBack) {
    WriteProject(2);
    // Makes sure at least one flag is on beforehand, so that all four reading false in portrait is
    // a real change.
    Screen::SetAutorotateToPortrait(true);
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    const std::vector<bool> before = Flags();
    // An inactive spinner re-applies its layout on every change.
    Engine::GameObject* spinnerObject = Engine::GameObject::Create("Spinner");
    spinnerObject->AddComponent<PelkApp::LoadingSpinner>();
    Engine::GameObject* child = Engine::GameObject::Create("Text");
    child->GetTransform()->SetParent(spinnerObject->GetTransform());
    auto* layout = child->AddComponent<CountingLayout>();
    spinnerObject->SetActive(false);
    // Taken after the set-up, because adding or deactivating objects may apply the layout too.
    // Each transition must then add exactly one.
    const int applied = layout->m_Applied;

    PortraitAppHelper helper;
    helper.TransitionIntoPortraitApp();
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(helper.SavedOrientation(), ScreenOrientation::LandscapeRight);
    EXPECT_EQ(std::vector<bool>(helper.SavedRotationSettings().begin(), helper.SavedRotationSettings().end()), before);
    EXPECT_EQ(layout->m_Applied, applied + 1);

    helper.TransitionOutOfPortraitApp();
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Flags(), before);
    EXPECT_TRUE(helper.SavedRotationSettings().empty());
    EXPECT_EQ(layout->m_Applied, applied + 2);
}

TEST_F(PortraitAppHelperTest, AStandaloneAppOrOneWithoutProjectSettingsIsLeftAlone) {
    const std::vector<bool> before = Flags();
    PortraitAppHelper helper;
    helper.TransitionIntoPortraitApp();
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "No project settings (ProjectInfo)"), 1u);
    // The same helper is used again after its failed first call, so the project must be looked up
    // anew. With one content neither transition may save or change anything.
    WriteProject(1);
    helper.TransitionIntoPortraitApp();
    helper.TransitionOutOfPortraitApp();
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Flags(), before);
    EXPECT_TRUE(helper.SavedRotationSettings().empty());
}

} // namespace
