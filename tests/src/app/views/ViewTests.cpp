/*
 * Checks the transitions and the base view by stepping fixed frames and comparing alpha, position
 * and scale with tabled values. The Transitions table drives two tests: one samples each animated
 * run on its way and at its end, the other expects the same end pose at once without animation.
 * Disturb moves the view off these values before each run, so a pose left by the previous case
 * cannot pass. The rest covers views that lack a canvas or group or die midway, the Shift mapping,
 * component lookup and the font-style change made by Repaint.
 */
#include "ViewTestSupport.h"

#include "engine/ui/Text.h"
#include "src/app/views/TransitionUtil.h"
#include "src/app/views/View.h"

#include <string>
#include <vector>

using namespace PelkApp;
using Engine::Vector3;

namespace {

using Views::ViewTest;

const Vector3 Centre{100.0f, 50.0f, 0.0f};

struct Pose {
    float alpha;
    Vector3 position;
    float scale;
};

struct Sample {
    // Counted from the start of the routine, not from the previous sample, and ascending within a
    // case. Zero is valid, since StartRoutine already runs the first step: SlideIn is sampled
    // there at 1/32 s.
    int frames; // frames stepped after the start
    Pose pose;
};

struct TransitionCase {
    const char* name;
    // Takes the view and whether to animate; the routine it returns does nothing until it is
    // started.
    Engine::Routine (*make)(View*, bool);
    std::vector<Sample> samples;
    // The end values are reached by this frame, and the routine ends in the next. For a 0.3 s
    // fade, frame 9 is at 10/32 = 0.3125 s, the first step past 0.3; for a 0.7 s pop, frame 22 is
    // at 23/32 = 0.71875 s.
    int lastRunningFrame; // ended one frame later
    Pose end;
};

// The eased values at elapsed = (frames + 1) / 32 s: the first step adds one frame time.
const std::vector<TransitionCase> Transitions = {
    {"FadeIn", TransitionUtil::FadeIn, {{4, {0.889983f, Centre, 1.0f}}}, 9, {1.0f, Centre, 1.0f}},
    {"FadeOut", TransitionUtil::FadeOut, {{4, {0.110017f, Centre, 1.0f}}}, 9, {0.0f, Centre, 1.0f}},
    // Opaque from 30 % of its time (0.21 s) on, while the scale still overshoots and settles.
    {"PopIn",
     TransitionUtil::PopIn,
     {{5, {0.998770f, Centre, 1.034689f}}, {6, {1.0f, Centre, 1.032458f}}, {12, {1.0f, Centre, 0.997440f}}},
     22,
     {1.0f, Centre, 1.0f}},
    {"PopOut",
     TransitionUtil::PopOut,
     {{12, {1.0f, Centre, 0.702560f}}, {20, {0.009042f, Centre, 0.699760f}}},
     22,
     {0.0f, Centre, 0.7f}},
    {"SlideIn",
     TransitionUtil::SlideIn,
     {{0, {0.399656f, {100.0f, 21.243128f, 0.0f}, 1.0f}}, {3, {0.947529f, {100.0f, 42.060185f, 0.0f}, 1.0f}}},
     9,
     {1.0f, Centre, 1.0f}},
    // Fully opaque for its first third (about 0.1 s), then an ease-in fade.
    {"SlideOut",
     TransitionUtil::SlideOut,
     {{2, {1.0f, {100.0f, 48.779297f, 0.0f}, 1.0f}}, {4, {0.977667f, {100.0f, 44.348597f, 0.0f}, 1.0f}}},
     9,
     {0.0f, {100.0f, 10.0f, 0.0f}, 1.0f}},
};

// The tolerance applies to alpha and scale, while positions keep a fixed 1e-3. Passing 0 demands
// exact end values for the first two.
void ExpectPose(View* view, const Pose& pose, float tolerance, const std::string& where) {
    EXPECT_NEAR(view->Group()->Alpha(), pose.alpha, tolerance) << where;
    const Vector3 position = view->Transform()->LocalPosition();
    EXPECT_NEAR(position.x, pose.position.x, 1e-3f) << where;
    EXPECT_NEAR(position.y, pose.position.y, 1e-3f) << where;
    EXPECT_NEAR(position.z, pose.position.z, 1e-3f) << where;
    const Vector3 scale = view->Transform()->LocalScale();
    EXPECT_NEAR(scale.x, pose.scale, tolerance) << where;
    EXPECT_NEAR(scale.y, pose.scale, tolerance) << where;
    EXPECT_NEAR(scale.z, pose.scale, tolerance) << where;
}

// Placed away from every transition's values, so each must set its start pose itself.
void Disturb(View* view) {
    view->Group()->SetAlpha(0.5f);
    view->Transform()->SetLocalPosition({7.0f, 7.0f, 7.0f});
    view->Transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
}

TEST_F(ViewTest, TransitionsEaseThroughTheirSampleTimesAndEndOnTheirEndValues) {
    View* view = MakeView<View>(MakeCanvas());
    for (const TransitionCase& c : Transitions) {
        SCOPED_TRACE(c.name);
        Disturb(view);
        Engine::RoutineHandle handle = view->StartRoutine(c.make(view, true));
        int frames = 0;
        for (const Sample& sample : c.samples) {
            // Sample frames are absolute, so the difference is stepped: PopIn's 5, 6 and 12 become
            // 5, 1 and 6.
            Frames(sample.frames - frames);
            frames = sample.frames;
            ExpectPose(view, sample.pose, 1e-4f, "after " + std::to_string(frames) + " frames");
        }
        Frames(c.lastRunningFrame - frames);
        EXPECT_TRUE(handle.IsRunning()) << "still running after " << c.lastRunningFrame << " frames";
        Frames(1);
        EXPECT_EQ(handle.Status(), Engine::RoutineStatus::Ended);
        ExpectPose(view, c.end, 0.0f, "at the end");
    }
}

TEST_F(ViewTest, UnanimatedTransitionsEndInTheirFirstStep) {
    View* view = MakeView<View>(MakeCanvas());
    for (const TransitionCase& c : Transitions) {
        SCOPED_TRACE(c.name);
        Disturb(view);
        Engine::RoutineHandle handle = view->StartRoutine(c.make(view, false));
        // No frame has passed here; the one step needed ran inside StartRoutine.
        EXPECT_EQ(handle.Status(), Engine::RoutineStatus::Ended);
        ExpectPose(view, c.end, 0.0f, "at once");
    }
}

TEST_F(ViewTest, AFrameLongerThanTheTransitionReachesTheEndAtOnceAndEndsNextStep) {
    View* view = MakeView<View>(MakeCanvas());
    // The first step of a routine adds the latest frame time, so the long frame comes before the
    // start: 0.32 s already exceeds the 0.3 s of SlideIn. The end pose is there at once, but the
    // routine ends one step later.
    StepWithDelta(0.32);
    Engine::RoutineHandle handle = view->StartRoutine(TransitionUtil::SlideIn(view, true));
    EXPECT_NEAR(view->Group()->Alpha(), 1.0f, 1e-6f);
    EXPECT_NEAR(view->Transform()->LocalPosition().y, Centre.y, 1e-4f);
    EXPECT_TRUE(handle.IsRunning());
    StepWithDelta(0.32);
    EXPECT_EQ(handle.Status(), Engine::RoutineStatus::Ended);
}

TEST_F(ViewTest, ATransitionDoesNothingUntilItRuns) {
    View* view = MakeView<View>(MakeCanvas());
    Disturb(view);
    // Even the unanimated form, which sets alpha to 0 in a single step, leaves 0.5 in place until
    // it is started.
    Engine::Routine routine = TransitionUtil::FadeOut(view, false);
    EXPECT_EQ(view->Group()->Alpha(), 0.5f);
}

TEST_F(ViewTest, AViewThatCannotBeAnimatedIsLoggedAndLeftAlone) {
    View* withoutGroup = MakeView<View>(MakeCanvas(), "NoGroup");
    // One view lacks the group, the other a canvas above it. A transition needs both, so each run
    // logs one error and ends with the pose untouched.
    Engine::Object::DestroyImmediate(withoutGroup->GetGameObject()->GetComponent<Engine::UI::CanvasGroup>());
    Engine::GameObject* loose = Engine::GameObject::Create("NoCanvas");
    loose->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.5f);
    View* withoutCanvas = loose->AddComponent<View>();

    for (View* view : {withoutGroup, withoutCanvas}) {
        SCOPED_TRACE(view->Name());
        ClearLogs();
        view->Transform()->SetLocalPosition({7.0f, 7.0f, 7.0f});
        Engine::RoutineHandle handle = view->StartRoutine(TransitionUtil::PopIn(view, true));
        EXPECT_EQ(handle.Status(), Engine::RoutineStatus::Ended);
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "TransitionUtil"), 1u);
        EXPECT_EQ(view->Transform()->LocalPosition(), Vector3(7.0f, 7.0f, 7.0f));
    }
    EXPECT_EQ(withoutCanvas->Group()->Alpha(), 0.5f);
}

TEST_F(ViewTest, AViewDestroyedDuringATransitionEndsIt) {
    Engine::UI::Canvas* canvas = MakeCanvas();
    View* view = MakeView<View>(canvas);
    // Started on the canvas, which outlives the view, so the routine has to notice the loss
    // itself. Undisturbed, it would run on until frame 10.
    Engine::RoutineHandle handle = canvas->StartRoutine(TransitionUtil::FadeIn(view, true));
    Frames(1);
    Engine::Object::DestroyImmediate(view->GetGameObject());
    Frames(1);
    EXPECT_EQ(handle.Status(), Engine::RoutineStatus::Ended);
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

TEST_F(ViewTest, ShiftMapsASubWindowOntoZeroToOne) {
    struct Case {
        float start, end, t, expected;
    };
    // Shift gives (t - start) / (end - start) held to 0..1, so 0.15 in 0..0.3 is 0.5. A window of
    // no width would divide by zero and acts as a step instead: in 0.5..0.5, 0.4 gives 0 and 0.5
    // gives 1.
    const Case cases[] = {{0.0f, 0.3f, 0.15f, 0.5f}, {0.0f, 0.3f, 0.3f, 1.0f},  {0.0f, 0.3f, 0.9f, 1.0f},
                          {0.7f, 1.0f, 0.5f, 0.0f},  {0.7f, 1.0f, 0.85f, 0.5f}, {0.333f, 1.0f, -1.0f, 0.0f},
                          {0.5f, 0.5f, 0.4f, 0.0f},  {0.5f, 0.5f, 0.5f, 1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(TransitionUtil::Shift(c.start, c.end, c.t), c.expected, 1e-6f)
            << c.start << ".." << c.end << " at " << c.t;
}

TEST_F(ViewTest, BaseAppearAndDisappearEndAtTheirFirstStep) {
    View* view = MakeView<View>(MakeCanvas());
    Disturb(view);
    // The base view has no animation of its own, so even with true both routines end at once and
    // the disturbed alpha stays.
    EXPECT_EQ(view->StartRoutine(view->Appear(true)).Status(), Engine::RoutineStatus::Ended);
    EXPECT_EQ(view->StartRoutine(view->Disappear(true)).Status(), Engine::RoutineStatus::Ended);
    EXPECT_EQ(view->Group()->Alpha(), 0.5f);
}

TEST_F(ViewTest, FindsItsCanvasGroupAndRectangle) {
    Engine::UI::Canvas* canvas = MakeCanvas();
    View* view = MakeView<View>(canvas);
    // Gets neither a canvas group nor a rectangle, so the lookups on nested show which of them
    // search upwards and which stay on the object.
    Engine::GameObject* inner = Engine::GameObject::Create("Inner");
    inner->GetTransform()->SetParent(view->GetTransform(), false);
    View* nested = inner->AddComponent<View>();

    EXPECT_EQ(view->Canvas(), canvas);
    EXPECT_EQ(nested->Canvas(), canvas) << "the canvas is searched upwards";
    EXPECT_EQ(nested->Group(), nullptr) << "the group only on the view's own object";
    EXPECT_EQ(view->RectTransform(), view->GetGameObject()->GetComponent<Engine::UI::RectTransform>());
    EXPECT_EQ(nested->RectTransform(), nullptr);
    EXPECT_EQ(nested->Transform(), inner->GetTransform());
}

// Texts under the view, one of them on an inactive child, in styles that the fix would change.
std::vector<Engine::UI::Text*> StyledTexts(View* view) {
    std::vector<Engine::UI::Text*> texts;
    // Index 0 is the text on the view's own object and index 1 the one on the hidden child; the
    // font test relies on this order.
    texts.push_back(view->GetGameObject()->AddComponent<Engine::UI::Text>());
    Engine::GameObject* child = Engine::GameObject::Create("Hidden");
    child->GetTransform()->SetParent(view->GetTransform(), false);
    child->SetActive(false);
    texts.push_back(child->AddComponent<Engine::UI::Text>());
    texts[0]->SetFontStyle(Engine::UI::FontStyle::Bold);
    texts[1]->SetFontStyle(Engine::UI::FontStyle::BoldAndItalic);
    return texts;
}

TEST_F(ViewTest, FontStyleFixFollowsTheFirstSupportedPreferredLanguage) {
    using PelkLocalization::Language;
    struct Case {
        const char* identifier;
        std::vector<Language> preferred;
        bool normal;
    };
    // The preferred list is walked to its first supported language, and styles are reset to Normal
    // if that is Japanese or Simplified Chinese. Spanish is passed over: alone it changes nothing,
    // and ahead of zh-Hans it leaves the decision to Chinese.
    const Case cases[] = {
        {"ja-JP", {Language("ja"), Language("en")}, true},
        {"en-US", {Language("en"), Language("ja")}, false}, // en is the first match
        {"es-ES", {Language("es")}, false},
        {"zh-Hans-CN", {Language("es"), Language("zh-Hans")}, true}, // es is skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        PelkLocalization::Locale::SetCurrent(PelkLocalization::Locale(c.identifier, c.preferred));
        View* view = MakeView<View>(MakeCanvas());
        const std::vector<Engine::UI::Text*> texts = StyledTexts(view);
        view->Repaint();
        EXPECT_EQ(texts[0]->GetFontStyle(), c.normal ? Engine::UI::FontStyle::Normal : Engine::UI::FontStyle::Bold);
        EXPECT_EQ(texts[1]->GetFontStyle(),
                  c.normal ? Engine::UI::FontStyle::Normal : Engine::UI::FontStyle::BoldAndItalic);
    }
}

} // namespace
