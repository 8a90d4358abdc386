/*
 * These tests drive the scene transitions by hand and by whole navigations, checking the frames
 * they last, the objects they make and destroy, and what reaches the screen. The smaller ones call
 * the notification methods directly in the order of a scene change: did-transition-out,
 * will-transition-in, did-transition-in. The fade tests recompute the expected alpha frame by
 * frame beside the running veil, then measure the camera and veil that a fade builds. One test
 * reads back rendered pixels over a complete scene change, and the last creates transitions from
 * template files.
 */
#include "NavigationTest.h"

#include "src/navigation/EmptyLoadProgressIndicator.h"
#include "src/navigation/FadeTransition.h"
#include "src/navigation/FadeTransitionVeil.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/data/Type.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace NavTest {
namespace {

using PelkNavigation::EmptyTransition;
using PelkNavigation::FadeTransition;
using PelkNavigation::FadeTransitionVeil;

using TransitionTest = NavigationTest;

// Hosts routines for the tests.
class RoutineHost : public Engine::Behaviour {};

// Wraps a transition's Run in a routine of its own, so that a host can start it and the returned
// handle tells when Run has ended.
Engine::Routine RunOf(SceneTransition* transition) {
    co_await transition->Run();
}

// The handle is read on both sides of a single Step: still running right after the start proves
// that Run waits, finished after one Step proves that it waits no longer than that.
TEST_F(TransitionTest, TheBaseAndTheEmptyRunEndAfterExactlyOneFrame) {
    auto* host = Engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
    SceneTransition* transitions[] = {
        Engine::GameObject::Create("Base")->AddComponent<SceneTransition>(),
        EmptyTransition::Create(),
    };
    for (SceneTransition* transition : transitions) {
        Engine::RoutineHandle run = host->StartRoutine(RunOf(transition));
        EXPECT_TRUE(run.IsRunning()) << transition->GetGameObject()->Name();
        Step();
        EXPECT_FALSE(run.IsRunning()) << transition->GetGameObject()->Name();
    }
}

// A component added by code keeps zeros until Reset is called, while CreateWithAuthoringDefaults
// hands it over with the Reset values already in place. Code that adds a fade itself therefore has
// to call Reset or set the values.
TEST_F(TransitionTest, DefaultsAreZeroByCodeAndTheAuthoringOnesAfterReset) {
    SceneTransition* byCode = Engine::GameObject::Create("Fade")->AddComponent<FadeTransition>();
    EXPECT_EQ(byCode->CameraDepth(), 0);
    EXPECT_EQ(byCode->Duration(), 0.0f);
    EXPECT_EQ(byCode->Layer(), 0);
    byCode->Reset();
    EXPECT_EQ(byCode->CameraDepth(), 100);
    EXPECT_EQ(byCode->Duration(), 0.5f);
    EXPECT_EQ(byCode->Layer(), 1);

    const Engine::Type* type = Engine::Type::Find("PelkNavigation.FadeTransition");
    ASSERT_NE(type, nullptr);
    std::unique_ptr<Engine::Object> authored = type->CreateWithAuthoringDefaults();
    auto* fade = dynamic_cast<FadeTransition*>(authored.get());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->CameraDepth(), 100);
    EXPECT_EQ(fade->Duration(), 0.5f);
    EXPECT_EQ(fade->Layer(), 1);
}

TEST_F(TransitionTest, TheEmptyInTransitionSwapsRootsAndLeavesADestroyedPreviousAlone) {
    auto* previous = Engine::GameObject::Create("Previous")->AddComponent<TracingController>();
    auto* incoming = Engine::GameObject::Create("Incoming")->AddComponent<TracingController>();
    EmptyTransition* in = EmptyTransition::Create();
    in->SetDirection(SceneTransition::Directions::In);
    // Switched off first, so that being active after did-transition-out can only come from that
    // call.
    in->GetGameObject()->SetActive(false);

    in->OnSceneDidTransitionOut(previous, nullptr);
    EXPECT_TRUE(in->GetGameObject()->ActiveSelf());
    EXPECT_EQ(in->PreviousSceneController(), previous);
    // The transition still remembers this controller, so the next call must cope with one whose
    // object is gone.
    Engine::Object::DestroyImmediate(previous->GetGameObject());
    in->OnSceneWillTransitionIn(incoming, in);
    EXPECT_TRUE(incoming->GetGameObject()->ActiveSelf()) << "already active: stays so";

    // Out hides itself at will-transition-in and does nothing at did-transition-out.
    EmptyTransition* out = EmptyTransition::Create();
    out->SetDirection(SceneTransition::Directions::Out);
    auto* kept = Engine::GameObject::Create("Kept")->AddComponent<TracingController>();
    out->OnSceneDidTransitionOut(kept, out);
    // An Out transition does not record the controller it is told about, which is why kept is
    // still active at the end.
    EXPECT_EQ(out->PreviousSceneController(), nullptr);
    out->OnSceneWillTransitionIn(incoming, in);
    EXPECT_FALSE(out->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(kept->GetGameObject()->ActiveSelf());
}

TEST_F(TransitionTest, ElementsDestroyTheirObjectsAtDidTransitionIn) {
    // Held by Ref because a Ref tests false once its object is destroyed; a raw pointer could not
    // be checked after the Step below.
    Engine::Ref<Engine::GameObject> transition = EmptyTransition::Create()->GetGameObject();
    Engine::Ref<Engine::GameObject> indicator = PelkNavigation::EmptyLoadProgressIndicator::Create()->GetGameObject();
    EXPECT_EQ(transition->Name(), "EmptyTransition");
    EXPECT_EQ(indicator->Name(), "EmptyLoadProgressIndicator");
    transition->GetComponent<SceneTransition>()->OnSceneDidTransitionIn(nullptr, nullptr);
    indicator->GetComponent<PelkNavigation::LoadingIndicator>()->OnSceneDidTransitionIn(nullptr, nullptr);
    Step();
    EXPECT_FALSE(transition);
    EXPECT_FALSE(indicator);
}

// Frames after the one in which the fade starts (whose step reads the previous frame's 1/60 s), their deltas, and
// whether the fade goes on after each.
TEST_F(TransitionTest, TheFadeEasesByFrameTimeAtMostATenthOfASecondAFrame) {
    struct Case {
        const char* name;
        float duration;
        float from;
        float to;
        std::vector<double> deltas;
    };
    // In the hitch case the elapsed time runs 0.0167, 0.1167, 0.1367, 0.2367, 0.3367, 0.4367,
    // 0.5367, so all six deltas are needed to pass 0.5 s. The delta of 0.5 is cut to 1/3 and then
    // to 0.1. With zero duration the loop is never entered and its delta goes unused.
    const Case cases[] = {
        {"fade in", 0.25f, 0.0f, 1.0f, {0.05, 0.05, 0.05, 0.05, 0.05}},
        {"fade out with a hitch", 0.5f, 1.0f, 0.0f, {0.5, 0.02, 0.3, 0.1, 0.1, 0.1}},
        {"zero duration", 0.0f, 0.0f, 1.0f, {0.05}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the engine an ordinary 1/60 s frame just before the fade starts, since the fade's
        // first step reads that delta.
        Step();
        auto* veil = Engine::GameObject::Create("Fade")->AddComponent<FadeTransitionVeil>();
        veil->SetDuration(c.duration);
        veil->SetTo(c.to);
        veil->SetFrom(c.from);
        // The veil shows its starting alpha as soon as it is set, before any routine runs.
        EXPECT_EQ(veil->Alpha(), c.from);
        Engine::RoutineHandle fade = veil->StartRoutine(veil->Run());

        // Scaled deltas: capped at the maximum delta (1/3 s), then each step at 0.1 s.
        double elapsed = std::min(1.0 / 60.0, 0.1);
        const auto expected = [&] {
            // A zero duration counts as finished at once, which also avoids dividing by zero.
            const double t = c.duration > 0 ? std::clamp(elapsed / c.duration, 0.0, 1.0) : 1.0;
            // Cosine easing, slow at both ends. From 0 to 1 it gives (1 - 1) / 2 = 0 at t = 0, 0.5
            // at t = 0.5 and (1 + 1) / 2 = 1 at t = 1. The formula meets both ends only when from
            // and to add up to 1, as they do in these cases.
            return (1.0 + (c.from - c.to) * std::cos(std::numbers::pi * t)) * 0.5;
        };
        // Checked before any Step: starting the routine already carries out the first step of the
        // fade.
        EXPECT_NEAR(veil->Alpha(), expected(), 1e-5);
        size_t frames = 0;
        // The small tolerance keeps rounding in the summed deltas from asking for one frame too
        // many, and the size check stops the loop at the end of the list.
        while (elapsed < c.duration - 1e-6 && frames < c.deltas.size()) {
            StepWithDelta(c.deltas[frames]);
            elapsed += std::min(std::min(c.deltas[frames], 1.0 / 3.0), 0.1);
            ++frames;
            EXPECT_NEAR(veil->Alpha(), expected(), 1e-5) << "frame " << frames;
        }
        EXPECT_NEAR(veil->Alpha(), c.to, 1e-6);
        EXPECT_TRUE(fade.IsRunning()) << "waits one frame after its last step";
        Step();
        EXPECT_FALSE(fade.IsRunning());
        Engine::Object::DestroyImmediate(veil->GetGameObject());
    }
    EXPECT_NEAR(FadeTransitionVeil::AlphaAt(0, 1, 0.5f), 0.5f, 1e-6);
}

TEST_F(TransitionTest, TheFadeBuildsItsCameraAndAVeilThatCoversAnyAspect) {
    struct Case {
        int width;
        int height;
        float scale;
    };
    // The scale is the larger of 2 and the aspect ratio: 1136 / 640 = 1.775 and 1000 / 1000 = 1
    // both give 2, while 2400 / 1000 gives 2.4. With an orthographic size of 1 the view reaches as
    // far sideways as its aspect ratio, and the quad reaches 1 times its scale, so the veil always
    // spans the width.
    const Case cases[] = {{1136, 640, 2.0f}, {1000, 1000, 2.0f}, {2400, 1000, 2.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Set before the fade is built, because the veil's scale depends on the screen's shape.
        Engine::Screen::SetResolution(c.width, c.height);
        auto* fade = Engine::GameObject::Create("Fade")->AddComponent<FadeTransition>();
        fade->Reset();
        // A layer beyond the 32 bits of a culling mask wraps around: 37 - 32 = 5, for the veil's
        // object and the camera's mask alike.
        fade->SetLayer(37);
        fade->SetDirection(SceneTransition::Directions::In);
        // Off the origin, so that the position checks show the veil following its parent: x stays
        // 3 and z is 5 + 1 = 6.
        fade->GetTransform()->SetPosition({3, 4, 5});

        Engine::Camera* camera = fade->Camera();
        EXPECT_EQ(camera->GetGameObject()->Name(), "Camera");
        EXPECT_EQ(camera->GetTransform()->Parent(), fade->GetTransform());
        EXPECT_EQ(camera->ClearFlags(), Engine::CameraClearFlags::Depth);
        EXPECT_EQ(camera->CullingMask(), 1u << 5);
        EXPECT_EQ(camera->Depth(), 100.0f);
        EXPECT_EQ(camera->NearClipPlane(), 1.0f);
        EXPECT_EQ(camera->FarClipPlane(), 2.0f);
        EXPECT_TRUE(camera->Orthographic());
        EXPECT_EQ(camera->OrthographicSize(), 1.0f);

        FadeTransitionVeil* veil = fade->Veil();
        EXPECT_EQ(fade->Veil(), veil) << "made once";
        EXPECT_EQ(veil->GetGameObject()->Name(), "Fade");
        EXPECT_EQ(veil->GetGameObject()->Layer(), 5);
        EXPECT_EQ(veil->GetTransform()->Parent(), fade->GetTransform());
        const Engine::Vector3 position = veil->GetTransform()->Position();
        EXPECT_NEAR(position.z, 6.0f, 1e-5);
        EXPECT_NEAR(position.x, 3.0f, 1e-5);
        EXPECT_NEAR(veil->GetTransform()->LocalScale().x, c.scale, 1e-4);
        EXPECT_NEAR(veil->GetTransform()->LocalScale().z, c.scale, 1e-4);
        EXPECT_EQ(veil->Duration(), 0.5f);
        // An In fade starts fully covered and clears; its alpha is already 1 before it runs, so
        // the new scene is not seen too early.
        EXPECT_EQ(veil->From(), 1.0f);
        EXPECT_EQ(veil->To(), 0.0f);
        EXPECT_EQ(veil->Alpha(), 1.0f);
        EXPECT_EQ(veil->Renderer()->GetComponent<Engine::MeshFilter>()->SharedMesh(), FadeTransitionVeil::SharedMesh());
        Engine::Object::DestroyImmediate(fade->GetGameObject());
    }
    const std::vector<Engine::Vector3> quad = FadeTransitionVeil::SharedMesh()->Vertices();
    EXPECT_EQ(quad, (std::vector<Engine::Vector3>{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}));
}

// A whole navigation between two fades, watched through the software renderer: the screen darkens, stays covered
// from the out fade to the in fade, and clears again.
TEST_F(TransitionTest, TwoFadesCoverTheSwapWithoutAFlash) {
    LoadBoot();
    auto* sceneCamera = Engine::GameObject::Create("SceneCamera")->AddComponent<Engine::Camera>();
    // The camera has to outlive the scene change, or nothing would paint the red background that
    // the test measures.
    Engine::Object::DontDestroyOnLoad(sceneCamera->GetGameObject());
    sceneCamera->SetBackgroundColor(Engine::Color(1, 0, 0, 1));
    // Leaves out layer 1, the fade's layer after Reset, so the veils reach the screen through the
    // fades' own cameras only.
    sceneCamera->SetCullingMask(~(1u << 1));
    Step();
    const auto makeFade = [] {
        auto* fade = Engine::GameObject::Create("Fade")->AddComponent<FadeTransition>();
        fade->Reset();
        fade->SetDuration(0.2f);
        return fade;
    };
    // Red at the centre of the screen measures the cover: 1 is the bare background, 0 a fully
    // opaque veil.
    const auto red = [] {
        Engine::Asset<Engine::Texture2D> screen = Engine::RenderSubsystem::Current().CaptureScreen();
        return screen->GetPixel(screen->Width() / 2, screen->Height() / 2).r;
    };
    EXPECT_NEAR(red(), 1.0f, 0.01f);

    Navigator()->NavigateToScene(Meadow(), makeFade(), makeFade(), nullptr, true, false);
    std::vector<float> reds;
    // The limit of 120 frames turns a navigation that never ends into a failed assertion below
    // instead of a hang.
    for (int frame = 0; frame < 120 && Navigator()->IsBusy(); ++frame) {
        Step();
        reds.push_back(red());
    }
    ASSERT_TRUE(Navigator()->IsReady());
    Step();
    reds.push_back(red());

    // min_element returns the first of equal minimums, so the covered frames fall in the second
    // range. Equal neighbours pass both checks, but a flash does not: 1, 0.5, 0, 0.4, 0, 1 falls
    // back from 0.4 to 0 and breaks the rising order.
    const auto darkest = std::min_element(reds.begin(), reds.end());
    EXPECT_LT(*darkest, 0.01f);
    EXPECT_TRUE(std::is_sorted(reds.begin(), darkest, std::greater<float>())) << "darkens steadily";
    EXPECT_TRUE(std::is_sorted(darkest, reds.end())) << "then clears steadily";
    EXPECT_NEAR(reds.back(), 1.0f, 0.01f);
    EXPECT_TRUE(Controller(Meadow())->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(NavigatorChildren().empty());
}

TEST_F(TransitionTest, TransitionsComeFromTemplates) {
    // The template sets only Duration, so the depth of 100 expected below has to come from the
    // authoring defaults.
    Write("Resources/Veils/Fade.template", R"({"guid": "0000000000000000000000000000d001", "root": {"id": 1,
        "name": "FadeTransition", "components": [{"type": "PelkNavigation.FadeTransition", "id": 2,
        "fields": {"Duration": 0.25}}]}})");
    WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000f0b1",
                  "PelkCore.Resources.ResourceMap",
                  R"("m_Values": [{"AssetPath": "Assets/Resources/Veils/Fade.template",
                      "Guid": "e351f7bdd660e4972aca465aecbb0b37", "ResourcePath": "Veils/Fade"}])");

    FadeTransition* fade = FadeTransition::Create();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->GetGameObject()->ActiveSelf());
    EXPECT_EQ(fade->Duration(), 0.25f);
    EXPECT_EQ(fade->CameraDepth(), 100);

    SceneTransition* named = SceneTransition::Create("Veils/Fade");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetGameObject()->Name(), "FadeTransition");
    // Created by path, the object comes back inactive, unlike the one from FadeTransition::Create
    // above; a caller has to activate it.
    EXPECT_FALSE(named->GetGameObject()->ActiveSelf());

    // Cleared so that the count covers the failed lookup alone, which returns null and logs one
    // error.
    ClearLogs();
    EXPECT_EQ(SceneTransition::Create("Veils/Missing"), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 1u);
}

} // namespace
} // namespace NavTest
