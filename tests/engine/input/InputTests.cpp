/*
 * Feeds fingers, mouse, keys and tilt into the engine and checks what game code reads through
 * Input, frame by frame. Events come from a parsed touch script, which names a frame for each, or
 * from direct calls to the input subsystem; both become visible when the engine steps, so the
 * tests step first and read afterwards. A script's frame numbers follow Time::FrameCount, and the
 * expected values count steps from the start of the test. Screen values are tested here too, from
 * the defaults that the fixture is relied on to provide.
 */
#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Screen.h"
#include "engine/input/TouchScript.h"
#include "engine/render/Camera.h"

#include <fstream>

using namespace Engine;

using InputTest = Support::EngineTest;

namespace {

// Writes the current touches as one line, such as "0:Stationary 1:Began", in the order Input lists
// them. With no touches the text is empty, which lets a test expect an empty frame too.
std::string Phases() {
    std::string text;
    for (const Touch& touch : Input::Touches()) {
        // Indexed by the number of the phase, so the names must stay in the order of TouchPhase.
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Cancelled"};
        text += (text.empty() ? "" : " ") + std::to_string(touch.fingerId) + ":" + names[static_cast<int>(touch.phase)];
    }
    return text;
}

} // namespace

TEST_F(InputTest, TouchScriptGivesEveryPhaseInFingerOrder) {
    Host().SetTouchScript(TouchScript::Parse(R"(
# finger 0 taps and drags; finger 1 is taken away by the system
{"frame": 1, "finger": 0, "phase": "began", "x": 10, "y": 20}
{"frame": 2, "finger": 1, "phase": "began", "x": 100, "y": 50}
{"frame": 3, "finger": 0, "phase": "moved", "x": 30, "y": 45}
{"frame": 4, "finger": 0, "phase": "ended", "x": 31, "y": 46}
{"frame": 4, "finger": 1, "phase": "cancelled"}
)"));
    // One entry per frame, from 1 to 5. A held finger without an event reads as Stationary, and a
    // finger that ended or was cancelled is listed for that one frame and then gone.
    const char* expected[] = {"0:Began", "0:Stationary 1:Began", "0:Moved 1:Stationary", "0:Ended 1:Cancelled", ""};
    for (const char* phases : expected) {
        Step(1);
        EXPECT_EQ(Phases(), phases) << "frame " << Time::FrameCount();
        if (Time::FrameCount() == 3) {
            const Touch moved = Input::GetTouch(0);
            EXPECT_EQ(moved.position, Vector2(30, 45));
            // The movement since the frame before: (30 - 10, 45 - 20) = (20, 25).
            EXPECT_EQ(moved.deltaPosition, Vector2(20, 25));
        }
    }
    // The script's blank and # lines count as no error.
    EXPECT_EQ(CountLogs(LogType::Error), 0u);
}

TEST_F(InputTest, APressAndLiftBetweenTwoFramesStillShowsBeganThenEnded) {
    InputSubsystem& input = InputSubsystem::Current();
    // Both calls come before a step. If the lift were applied at once the touch would never be
    // seen, so Ended has to wait for the second frame.
    input.FingerDown(3, {5, 5});
    input.FingerUp(3, {6, 6});
    Step(1);
    EXPECT_EQ(Phases(), "3:Began");
    Step(1);
    EXPECT_EQ(Phases(), "3:Ended");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(6, 6));
    Step(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    // An index past the last touch throws; it does not give back an empty touch.
    EXPECT_THROW(Input::GetTouch(0), ArgumentOutOfRangeException);

    // A finger the system drops (focus lost) is cancelled once.
    input.FingerDown(0, {1, 1});
    Step(1);
    // The finger has already been reported as Began, so the cancel shows up as a phase of its own
    // in the next frame.
    input.CancelAllFingers();
    Step(1);
    EXPECT_EQ(Phases(), "0:Cancelled");
    EXPECT_TRUE(input.HeldFingers().empty());
}

TEST_F(InputTest, TouchPositionsAreBottomLeftPixelsAsTheCameraReadsThem) {
    Screen::SetResolution(200, 100);
    GameObject* object = GameObject::Create("Camera");
    object->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // A phase may also be given as a number; 0 is Began.
    Host().SetTouchScript(TouchScript::Parse(R"({"frame": 1, "finger": 0, "phase": 0, "x": 0, "y": 0})"));
    Step(1);
    // The view is 10 units high and the screen twice as wide as it is high, so it spans 20 by 10
    // units around the origin and pixel (0, 0) lies at (-10, -5). The depth of 10 leads from the
    // camera to z = 0.
    const Vector3 world =
        camera->ScreenToWorldPoint(Vector3(Input::GetTouch(0).position.x, Input::GetTouch(0).position.y, 10));
    EXPECT_NEAR(world.x, -10.0f, 1e-4f); // left edge
    EXPECT_NEAR(world.y, -5.0f, 1e-4f);  // bottom edge
}

TEST_F(InputTest, MouseKeysAndTiltFromTheScript) {
    Host().SetTouchScript(TouchScript::Parse(R"(
{"frame": 1, "mouse": 0, "phase": "down", "x": 40, "y": 60}
{"frame": 2, "mouse": 0, "phase": "move", "x": 45, "y": 61}
{"frame": 2, "key": "space", "phase": "down"}
{"frame": 3, "mouse": 0, "phase": "up", "x": 50, "y": 62}
{"frame": 3, "key": "space", "phase": "up"}
{"frame": 3, "acceleration": [0.5, -1, 0]}
)"));
    // One row per frame. The down and up flags last a single frame, and held is already false in
    // the frame that reports the lift. The fourth row has no events: the flags are clear, but the
    // mouse position stays where it was.
    struct Frame {
        bool held, down, up, key, keyDown, keyUp;
        Vector3 position;
    } frames[] = {
        {true, true, false, false, false, false, {40, 60, 0}},
        {true, false, false, true, true, false, {45, 61, 0}},
        {false, false, true, false, false, true, {50, 62, 0}},
        {false, false, false, false, false, false, {50, 62, 0}},
    };
    // Read before the first step, so this is the value the engine starts with.
    EXPECT_EQ(Input::Acceleration(), Vector3(0, 0, -1));
    for (const Frame& f : frames) {
        Step(1);
        SCOPED_TRACE(Time::FrameCount());
        EXPECT_EQ(Input::GetMouseButton(0), f.held);
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
        EXPECT_EQ(Input::MousePosition(), f.position);
        EXPECT_EQ(Input::GetKey(KeyCode::Space), f.key);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), f.keyDown);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), f.keyUp);
        EXPECT_EQ(Input::TouchCount(), 0); // the mouse never shows up as a touch
    }
    // The script set this in frame 3 and it still holds after frame 4: tilt is a state that lasts
    // until it is set again.
    EXPECT_EQ(Input::Acceleration(), Vector3(0.5f, -1, 0));
    Input::SetAcceleration({1, 2, 3});
    EXPECT_EQ(Input::Acceleration(), Vector3(1, 2, 3));
    // A button number without a button reads as not pressed and raises no error.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

// A script played again later: the copy's events come as many frames later, in the same order; the original stays.
TEST_F(InputTest, AShiftedScriptPlaysTheSameTouchesLater) {
    const auto script = TouchScript::Parse(R"(
{"frame": 1, "finger": 0, "phase": "began", "x": 10, "y": 20}
{"frame": 2, "finger": 0, "phase": "ended", "x": 30, "y": 20}
)");
    // Frames 1 and 2 are already past when the script is set, so only the shift by 5 brings its
    // events into frames to come, 1 + 5 = 6 and 2 + 5 = 7.
    Step(4);
    Host().SetTouchScript(script->Shifted(5));
    for (int frame = 5; frame <= 8; ++frame) {
        Step(1);
        SCOPED_TRACE(Time::FrameCount());
        // Frame 7 counts as held although the finger lifts there, because an ended touch is still
        // listed for its last frame.
        const bool held = frame == 6 || frame == 7;
        ASSERT_EQ(Input::TouchCount(), held ? 1 : 0);
        if (held) {
            EXPECT_EQ(Input::GetTouch(0).phase, frame == 6 ? TouchPhase::Began : TouchPhase::Ended);
        }
    }
    // Shifted gives a new script and leaves the frames of this one alone, so it can be shifted and
    // played again.
    EXPECT_EQ(script->Events().front().frame, 1);
}

TEST_F(InputTest, BadScriptLinesAreLoggedWithTheirLineAndSkipped) {
    auto script = TouchScript::Parse("{\"frame\": 1, \"finger\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 2}\n"
                                     "not json\n"
                                     "{\"frame\": -1, \"finger\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 2}\n"
                                     "{\"frame\": 2, \"finger\": 0, \"phase\": \"wiggled\", \"x\": 1, \"y\": 2}\n"
                                     "{\"frame\": 2, \"finger\": 0, \"phase\": \"moved\"}\n"
                                     "{\"frame\": 2, \"mouse\": 5, \"phase\": \"down\", \"x\": 1, \"y\": 2}\n"
                                     "{\"frame\": 2, \"key\": \"nosuchkey\", \"phase\": \"down\"}\n"
                                     "{\"frame\": 2}\n"
                                     "\n"
                                     "// comment\n",
                                     "test.jsonl");
    EXPECT_EQ(script->Events().size(), 1u);
    EXPECT_EQ(script->ErrorCount(), 7);
    // Each message begins with the name passed to Parse and the line number, counted from 1.
    EXPECT_EQ(CountLogs(LogType::Error, "test.jsonl:2:"), 1u);
    EXPECT_EQ(CountLogs(LogType::Error, "test.jsonl:8:"), 1u);

    // A missing file gives null from Load and false from the host; neither throws.
    EXPECT_EQ(TouchScript::Load((DataDir() / "missing.jsonl").string()), nullptr);
    EXPECT_FALSE(Host().LoadTouchScript((DataDir() / "missing.jsonl").string()));
    // "down" is accepted for a finger as well and is reported as Began.
    std::ofstream(DataDir() / "ok.jsonl") << "{\"frame\": 2, \"finger\": 4, \"phase\": \"down\", \"x\": 1, \"y\": 2}\n";
    EXPECT_TRUE(Host().LoadTouchScript((DataDir() / "ok.jsonl").string()));
    Step(2);
    EXPECT_EQ(Phases(), "4:Began");
}

TEST_F(InputTest, ScreenValuesAreSettableAndBadOnesRefused) {
    EXPECT_EQ(Screen::Width(), 1136);
    EXPECT_EQ(Screen::Height(), 640);
    EXPECT_EQ(Screen::Dpi(), 0.0f);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1136, 640));
    Screen::SetResolution(2436, 1125);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 2436, 1125)); // follows the size until set
    Screen::SetSafeArea(Rect(132, 63, 2172, 1062));
    // The height drops below the 63 + 1062 = 1125 that the set area needs, and the area is still
    // kept as it was, without clamping.
    Screen::SetResolution(2436, 1000);
    EXPECT_EQ(Screen::SafeArea(), Rect(132, 63, 2172, 1062));
    // From here the area follows the resolution again.
    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 2436, 1000));
    Screen::SetDpi(458);
    EXPECT_EQ(Screen::Dpi(), 458.0f);

    // A refused call logs one error and changes nothing: the width stays 2436 and the height of
    // 100 is not taken over either.
    Screen::SetResolution(0, 100);
    Screen::SetDpi(-1);
    EXPECT_EQ(CountLogs(LogType::Error), 2u);
    EXPECT_EQ(Screen::Width(), 2436);
    EXPECT_EQ(Screen::Dpi(), 458.0f);

    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    // AutoRotation is a mode and not a direction the screen can have, so reading the orientation
    // still gives Portrait.
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(Screen::AutorotateToLandscapeLeft());
    EXPECT_TRUE(Screen::AutorotateToLandscapeRight());
    EXPECT_FALSE(Screen::AutorotateToPortrait());
    EXPECT_FALSE(Screen::AutorotateToPortraitUpsideDown());
    // Each direction has its own switch. Landscape is allowed and portrait is not until these
    // calls change one of each.
    Screen::SetAutorotateToPortrait(true);
    Screen::SetAutorotateToLandscapeRight(false);
    EXPECT_TRUE(Screen::AutorotateToPortrait());
    EXPECT_FALSE(Screen::AutorotateToLandscapeRight());
}
