/*
 * Follows the title scene from its appearance to the scene it leads to. The fixture writes the
 * scenes and templates, loads the title, gives it its two clips and then navigates to it, so the
 * clips are in place before the transition hooks run. A press of the start button clicks, switches
 * touch off, fades the sound and then moves on, either through the project navigator into a
 * content or to the next scene. The tests watch this through the state of the two navigators, the
 * global listener volume and the controller of the web view, and several check what happens when a
 * step is refused.
 */
#include "ShellTest.h"

#include "src/app/TitleSceneController.h"
#include "src/app/project/ProjectNavigator.h"
#include "src/audio/AudioManager.h"
#include "src/biz/Controller.h"
#include "src/biz/Facade.h"
#include "src/biz/VersionDisplayUtil.h"
#include "src/touch/TouchArea.h"
#include "src/utils/BounceScaleBehaviour.h"
#include "src/utils/PulseScaleBehaviour.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Screen.h"

#include <algorithm>

namespace ShellTest {
namespace {

using PelkApp::TitleSceneController;
using PelkApp::Project::ProjectNavigator;
using PelkApp::Project::ProjectNavigatorState;

// Used in three places that have to agree: the template files, the fields of the title scene and
// the test that loads the templates directly.
constexpr const char* FadeTemplateGuid = "00000000000000000000000000005f11";
constexpr const char* LoaderTemplateGuid = "00000000000000000000000000005f12";

// The title (its start button in the middle of the screen, 64 pixels wide) reached from a plain boot scene.
class TitleTest : public ShellFixture {
public:
    void SetUp() override {
        ShellFixture::SetUp();
        Engine::Screen::SetDpi(160);
        Write("Resources/PelkBiz.template", R"({"guid": "00000000000000000000000000005f03", "root": {"name": "PelkBiz",
                  "components": [{"type": "PelkBiz.Controller"}]}})");
        Write("Templates/Fade.template", Engine::Format(R"({{"guid": "{0}", "root": {{"name": "AuthoredFade",
                  "active": false, "components": [{{"type": "PelkNavigation.EmptyTransition"}}]}}}})",
                                                        FadeTemplateGuid));
        // The templates differ in the component on their root, one a transition and the other a
        // progress indicator. The title's setters tell them apart by that.
        Write("Templates/Loader.template", Engine::Format(R"({{"guid": "{0}", "root": {{"name": "AuthoredLoader",
                  "active": false, "components": [{{"type": "PelkNavigation.EmptyLoadProgressIndicator"}}]}}}})",
                                                          LoaderTemplateGuid));
        WritePlainScene("Boot");
        WritePlainScene("Other");
        WriteTitle(OtherGuid);
        // One second of mono sound, shorter than the 65 or 70 frames the tests step, so music that
        // is still playing afterwards must have looped. The click lasts half a second and is still
        // heard when a tap has taken its two frames.
        m_Music = Engine::AudioClip::Create("Music", std::vector<float>(48000, 0.1f), 1, 48000);
        m_Click = Engine::AudioClip::Create("Click", std::vector<float>(24000, 0.3f), 1, 48000);
    }

    // Writes the title's file, so it has to run before the scene is loaded. The next scene is
    // always given, while the transition and loader are added on request and are otherwise left
    // unset.
    void WriteTitle(const std::string& nextGuid, bool templates = false) {
        // Formatted on its own first, which turns its doubled braces into single ones. It then
        // goes into the scene as an argument and is not parsed again.
        const std::string authored =
            templates ? Engine::Format(R"(, "CustomTransition": {{"guid": "{0}"}}, "CustomLoader": {{"guid": "{1}"}})",
                                       FadeTemplateGuid, LoaderTemplateGuid)
                      : std::string();
        // The camera shows 10 units over 640 pixels, so a unit is 64 pixels and the 0.5 extents
        // make the start button 64 pixels wide. The other button stands 3 units, or 192 pixels, to
        // the right, where a tap on start doesn't reach it. Its touch area is there to show that a
        // press switches off more than the start button's own. Bounce begins disabled and pulse
        // enabled; the press swaps them.
        WriteScene("Title", Engine::Format(R"({{"name": "TitleRoot", "components": [{{"type":
            "PelkApp.TitleSceneController", "fields": {{"NextScene": {{"Guid": "{0}"}}{1}}}}}],
            "children": [
              {{"name": "Camera", "transform": {{"position": [0, 0, -10]}},
                "components": [{{"type": "Engine.Camera", "id": 3,
                                 "fields": {{"m_Orthographic": true, "m_OrthographicSize": 5}}}}]}},
              {{"name": "Start", "components": [
                {{"type": "PelkTouch.TouchArea", "fields": {{"Camera": {{"ref": 3}}, "UseRendererBounds": false,
                                                            "Extents": [0.5, 0.5]}}}},
                {{"type": "PelkApp.TitleSceneTouchAreaObserver"}},
                {{"type": "PelkUtils.BounceScaleBehaviour", "enabled": false}},
                {{"type": "PelkUtils.PulseScaleBehaviour"}}]}},
              {{"name": "Other button", "transform": {{"position": [3, 0, 0]}}, "components": [
                {{"type": "PelkTouch.TouchArea", "fields": {{"Camera": {{"ref": 3}}, "UseRendererBounds": false,
                                                            "Extents": [0.5, 0.5]}}}}]}}]}})",
                                           nextGuid, authored));
    }

    // Boot, then the title with a transition in (so its hooks are "animated"), ready and with its music on.
    TitleSceneController* ReachTitle() {
        BootWith("Boot");
        Navigator()->OnSceneWillTransitionIn().Add(
            [this](PelkNavigation::SceneController*, PelkNavigation::SceneTransition*) {
                m_WillInFrame = Engine::Time::FrameCount();
            });
        // Loading and navigating are separate steps. The load creates the controller, which then
        // gets its music and click, and the navigation runs the hooks that start the music. Set
        // after the navigation, the music would come too late for them.
        Navigator()->LoadScene(Title());
        EXPECT_TRUE(StepUntil([&] { return Navigator()->SceneIsLoaded(Title()); }));
        TitleSceneController* title = Controller();
        title->SetMusic(m_Music);
        title->StartButton()->SetAudio(m_Click);
        Navigator()->NavigateToScene(Title(), nullptr, nullptr, nullptr, true, false);
        // EXPECT and not ASSERT here, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
        return title;
    }

    // Null if the title's controller is of another type, so callers first wait until the scene is
    // loaded.
    TitleSceneController* Controller() {
        return dynamic_cast<TitleSceneController*>(Navigator()->GetSceneController(Title()));
    }

    // Press and release fall into separate frames, so a tap costs two. The point is the middle of
    // the screen, where the start button lies.
    void TapStart() {
        Engine::InputSubsystem::Current().FingerDown(0, {568, 320});
        Step();
        Engine::InputSubsystem::Current().FingerUp(0, {568, 320});
        Step();
    }

    // Searches from the title's root down, so it finds the areas of both the start button and the
    // other button.
    std::vector<PelkTouch::TouchArea*> Areas(TitleSceneController* title) {
        return title->GetGameObject()->GetComponentsInChildren<PelkTouch::TouchArea>(true);
    }

    // A pooled player of the clip that plays now.
    bool Playing(const Engine::Asset<Engine::AudioClip>& clip) {
        for (auto* player : Engine::Object::FindObjectsOfType<PelkAudio::AudioPlayer>(true))
            if (player->Source()->Clip() == clip && player->IsPlaying()) return true;
        return false;
    }

    Engine::Asset<Engine::AudioClip> m_Music;
    Engine::Asset<Engine::AudioClip> m_Click;
    // Negative until the hook has run, which sets it apart from a real frame number.
    int64_t m_WillInFrame = -1;
};

TEST_F(TitleTest, TheMusicStartsOneFrameAfterWillTransitionInAndLoops) {
    BootWith("Boot");
    int64_t musicFrame = -1;
    Navigator()->LoadScene(Title());
    ASSERT_TRUE(StepUntil([&] { return Navigator()->SceneIsLoaded(Title()); }));
    TitleSceneController* title = Controller();
    title->SetMusic(m_Music);
    Navigator()->OnSceneWillTransitionIn().Add([&](PelkNavigation::SceneController*, PelkNavigation::SceneTransition*) {
        m_WillInFrame = Engine::Time::FrameCount();
        // When the hook runs, the music has no player yet; it must not appear before the following
        // frame.
        EXPECT_EQ(title->MusicPlayer(), nullptr);
    });
    Navigator()->NavigateToScene(Title(), nullptr, nullptr, nullptr, true, false);
    ASSERT_TRUE(StepUntil([&] {
        // The condition doubles as a probe: it notes the frame in which it first sees a player,
        // and the check for a negative value keeps later calls from overwriting it.
        if (title->MusicPlayer() && musicFrame < 0) musicFrame = Engine::Time::FrameCount();
        return Navigator()->IsReady() && musicFrame > 0;
    }));
    ASSERT_GT(m_WillInFrame, 0);
    EXPECT_EQ(musicFrame, m_WillInFrame + 1);

    PelkAudio::AudioPlayer* player = title->MusicPlayer();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(player->Source()->Loop());
    EXPECT_TRUE(player->DontPool());
    EXPECT_EQ(player->GetTransform()->Parent()->GetGameObject()->Name(), "TitleMusic");
    EXPECT_EQ(player->GetTransform()->Parent()->Parent(), title->GetTransform());
    // The volume fades in from 0 over a second.
    EXPECT_LT(Engine::AudioListener::Volume(), 0.5f);
    // 65 frames of 1/60 s are 1.08 s, just past the fade. They are also longer than the one-second
    // clip, so the player can only be running afterwards because it loops.
    Step(65);
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NE(title->VersionDisplay(), nullptr);
    EXPECT_EQ(title->VersionDisplay()->GetGameObject(), title->GetGameObject());
}

TEST_F(TitleTest, TheWebViewStopsAndRestartsTheMusicAndTheHandlersGoWithTheScene) {
    TitleSceneController* title = ReachTitle();
    // Lets the fade in finish, so the volumes checked further down come from the web view and not
    // from the start of the music.
    Step(70);
    // The will-appear hook subscribed once, however often it ran.
    title->PelkBizWillAppear(false);
    EXPECT_EQ(PelkBiz::Controller::Instance()->OnWebViewWillAppear().Count(), 1u);
    EXPECT_EQ(PelkBiz::Controller::Instance()->OnWebViewDidDisappear().Count(), 1u);
    EXPECT_EQ(PelkBiz::Controller::Instance()->State(), PelkBiz::ControllerState::SceneWillAppear);

    // Stopping takes effect within the call: the player is silent, the volume is 0 and the clip is
    // back at its beginning, with no fade out.
    PelkBiz::Controller::Instance()->InvokeOnWebViewWillAppear("");
    PelkAudio::AudioPlayer* player = title->MusicPlayer();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(player->Source()->Time(), 0.0f);

    // The music plays again at once, but its volume fades in as it did the first time, hence the
    // 65 frames before it is checked.
    PelkBiz::Controller::Instance()->InvokeOnWebViewDidDisappear("");
    EXPECT_TRUE(player->IsPlaying());
    Step(65);
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);

    Navigator()->NavigateToScene(Other(), nullptr, nullptr, nullptr, true, false);
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
    // The web view's controller outlives the title, so the title has to remove its handlers when
    // it goes. Left in place, they would be called for a scene that is no longer there.
    EXPECT_EQ(PelkBiz::Controller::Instance()->OnWebViewWillAppear().Count(), 0u);
    EXPECT_EQ(PelkBiz::Controller::Instance()->OnWebViewDidDisappear().Count(), 0u);
    EXPECT_EQ(PelkBiz::Controller::Instance()->State(), PelkBiz::ControllerState::SceneDidDisappear);
}

TEST_F(TitleTest, TheStartButtonClicksSwitchesTouchOffBouncesFadesAndMovesOn) {
    TitleSceneController* title = ReachTitle();
    Step(70);
    // Held from before the tap, so that the same player can be asked again once the navigation has
    // begun.
    const Engine::Ref<PelkAudio::AudioPlayer> music = title->MusicPlayer();
    Engine::GameObject* start = title->StartButton()->GetGameObject();
    TapStart();

    EXPECT_TRUE(Playing(m_Click));
    EXPECT_EQ(PelkBiz::Controller::Instance()->State(), PelkBiz::ControllerState::SceneWillDisappear);
    // The other button goes off too, so no second press can interfere while the sound fades.
    for (PelkTouch::TouchArea* area : Areas(title))
        EXPECT_FALSE(area->Enabled()) << area->GetGameObject()->Name();
    // The two behaviours trade places: the idle pulse ends and the bounce that answers the press
    // begins.
    EXPECT_FALSE(start->GetComponent<PelkUtils::PulseScaleBehaviour>()->Enabled());
    EXPECT_TRUE(start->GetComponent<PelkUtils::BounceScaleBehaviour>()->Enabled());
    // Fading: the navigation waits for the sound to be gone.
    Step(10);
    EXPECT_GT(start->GetComponent<PelkUtils::BounceScaleBehaviour>()->FrameCount, 0);
    EXPECT_GT(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_LT(Engine::AudioListener::Volume(), 1.0f);
    // The volume is partway down and the navigator still idle, so the navigation has not been
    // requested yet.
    EXPECT_TRUE(Navigator()->IsReady());

    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsBusy(); }, 40));
    // The volume belongs to the listener and not to the title's player. It is set back to full
    // once the music has stopped, otherwise the next scene would begin in silence.
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(Navigator()->TargetScene(), Other());
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
    EXPECT_EQ(CurrentSceneName(), "Other");
}

TEST_F(TitleTest, APressWhileTheNavigatorIsBusyOnlyClicks) {
    TitleSceneController* title = ReachTitle();
    Step(70);
    // The title stays up during the slow transition out.
    auto* out = Engine::GameObject::Create("Slow")->AddComponent<SlowTransition>();
    Navigator()->NavigateToScene(Other(), out, nullptr, nullptr, true, false);
    ASSERT_TRUE(Navigator()->IsBusy());
    TapStart();
    EXPECT_TRUE(Playing(m_Click));
    // Beyond the click the press has no effect: touch stays on, the web view's controller isn't
    // told of a departure and the music goes on.
    for (PelkTouch::TouchArea* area : Areas(title))
        EXPECT_TRUE(area->Enabled());
    EXPECT_NE(PelkBiz::Controller::Instance()->State(), PelkBiz::ControllerState::SceneWillDisappear);
    EXPECT_TRUE(title->MusicPlayer()->IsPlaying());
}

TEST_F(TitleTest, WithoutAnAudioManagerItMovesOnAtOnce) {
    ReachTitle();
    Step(70);
    // In the Quit state Instance() answers null, so there is nothing to fade the sound with. The
    // navigator is then busy as soon as the two frames of the tap are over, with no wait for a
    // fade.
    PelkAudio::AudioManager::SetState(PelkAudio::AudioManagerState::Quit);
    ASSERT_EQ(PelkAudio::AudioManager::Instance(), nullptr);
    TapStart();
    EXPECT_TRUE(Navigator()->IsBusy());
    EXPECT_EQ(Navigator()->TargetScene(), Other());
}

TEST_F(TitleTest, WhenNothingTakesTheAppAnywhereTheButtonsComeBack) {
    // Leading to itself: the navigator refuses.
    WriteTitle(TitleGuid);
    TitleSceneController* title = ReachTitle();
    Step(70);
    TapStart();
    for (PelkTouch::TouchArea* area : Areas(title))
        EXPECT_FALSE(area->Enabled());
    // Touch is off directly after the tap and comes back only when the fade is over and the
    // navigation has been refused. The 40 frames cover both.
    Step(40);
    EXPECT_TRUE(Navigator()->IsReady());
    EXPECT_EQ(CurrentSceneName(), "Title");
    for (PelkTouch::TouchArea* area : Areas(title))
        EXPECT_TRUE(area->Enabled()) << area->GetGameObject()->Name();
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
    // And the button works again.
    WriteTitle(OtherGuid);
    // Changes the running controller. The second tap can only get through if the touch area was
    // really switched on again.
    title->SetNextScene(Other());
    TapStart();
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsBusy(); }, 40));
}

TEST_F(TitleTest, TheNextSceneComesWithTheAuthoredTransitionAndLoader) {
    WriteTitle(OtherGuid, true);
    TitleSceneController* title = ReachTitle();
    ASSERT_NE(title->CustomTransition(), nullptr);
    ASSERT_NE(title->CustomLoader(), nullptr);
    Step(70);
    TapStart();
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsBusy(); }, 40));
    // Checks the full list of children, so a stray default transition would fail the test. The one
    // fade template serves both directions, as two copies with In and Out added to the name, while
    // the loader is copied once under its own name. Sorting takes the order of creation out of the
    // comparison.
    std::vector<std::string> children;
    for (Engine::Transform* child : Navigator()->GetTransform()->Children())
        children.push_back(child->GetGameObject()->Name());
    std::sort(children.begin(), children.end());
    EXPECT_EQ(children, (std::vector<std::string>{"AuthoredFadeIn", "AuthoredFadeOut", "AuthoredLoader"}));
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
    EXPECT_EQ(CurrentSceneName(), "Other");
}

// The title with the project's one content as its ContentInfo, the project navigator in `state`, start pressed.
// The way into the content passes the intro scene.
TitleSceneController* PressStartWithProjectNavigatorIn(TitleTest& test, ProjectNavigatorState state) {
    test.WritePlainScene("Intro");
    test.WriteProject(1, Engine::Format(R"(, "m_MainScene": {{"Guid": "{0}"}},
        "m_NavigateToContentScene": {{"Guid": "{1}"}})",
                                        TitleGuid, IntroGuid));
    TitleSceneController* title = test.ReachTitle();
    title->SetContentInfo(
        Engine::AssetDatabase::LoadAssetAtPath<PelkApp::Content::ContentInfo>("Assets/Contents/Content0.settings"));
    EXPECT_NE(title->ContentInfo(), nullptr);
    ProjectNavigator::Init();
    ProjectNavigator::Instance()->SetState(state);
    test.Step(70);
    test.TapStart();
    // Ends on whichever comes first. An accepted request changes the project navigator's state,
    // possibly before the scene navigator moves; a refused one leaves the state alone and shows in
    // the scene navigator going to the next scene.
    EXPECT_TRUE(test.StepUntil(
        [&] { return test.Navigator()->IsBusy() || ProjectNavigator::Instance()->State() != state; }, 40));
    return title;
}

TEST_F(TitleTest, TheStartButtonOpensTheContentThroughTheProjectNavigator) {
    PressStartWithProjectNavigatorIn(*this, ProjectNavigatorState::Project);
    EXPECT_EQ(ProjectNavigator::Instance()->State(), ProjectNavigatorState::NavigateToContent);
    // The scene navigator follows within a few frames. Its target is the intro and not Other, so
    // the content has taken precedence over the title's own next scene.
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsBusy(); }, 10));
    EXPECT_EQ(Navigator()->TargetScene(), Intro());
}

TEST_F(TitleTest, WhenTheProjectNavigatorRefusesTheTitleTakesItsNextScene) {
    // The project navigator is already on a way of its own and takes no content. The title then
    // falls back to its next scene and leaves the other's state as it was.
    PressStartWithProjectNavigatorIn(*this, ProjectNavigatorState::NavigateToProject);
    EXPECT_EQ(Navigator()->TargetScene(), Other());
    EXPECT_EQ(ProjectNavigator::Instance()->State(), ProjectNavigatorState::NavigateToProject);
}

TEST_F(TitleTest, TemplatesWithoutTheirComponentAreRefused) {
    TitleSceneController* title = ReachTitle();
    auto loader = Engine::AssetDatabase::LoadAsset<Engine::GameObject>(LoaderTemplateGuid);
    auto fade = Engine::AssetDatabase::LoadAsset<Engine::GameObject>(FadeTemplateGuid);
    ASSERT_NE(loader, nullptr);
    // The templates are swapped on purpose: both are valid objects that lack the component the
    // setter needs. The title was written without templates, so after the refusal both fields are
    // still null.
    title->SetCustomTransition(loader);
    title->SetCustomLoader(fade);
    EXPECT_EQ(title->CustomTransition(), nullptr);
    EXPECT_EQ(title->CustomLoader(), nullptr);
    // The right template is accepted afterwards, so a refusal doesn't block the setter for later
    // calls.
    title->SetCustomTransition(fade);
    EXPECT_EQ(title->CustomTransition(), fade);
}

} // namespace
} // namespace ShellTest
