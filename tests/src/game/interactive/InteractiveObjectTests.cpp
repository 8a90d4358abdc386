/*
 * Plays plane contacts, taps and timer runs against interactive objects and checks which actions
 * start, in what order and with or without the plane. The probe actions write into a shared call
 * trace, and taking the trace empties it, so an expectation sees only what ran since the last take
 * or clear. The state of the flying scene decides whether a start has any effect, so the tests set
 * it before they step frames. Contacts come from moving the plane and stepping the physics, except
 * where a test needs two contacts at one clock reading and calls the callbacks itself. The closing
 * tests cover a toggle that switches components by the same state.
 */
#include "InteractiveTest.h"
#include "TouchSteps.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/game/flying/CameraController.h"
#include "src/game/interactive/InteractiveObjectAutoShootActions.h"
#include "src/game/interactive/InteractiveObjectTappable.h"
#include "src/game/interactive/InteractiveObjectTrigger.h"
#include "src/game/interactive/ToggleInteractivityRelativeToGameState.h"
#include "src/game/utility/RotateOscillation.h"
#include "src/mesh/MeshAnimator.h"
#include "src/touch/TouchArea.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogType.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

#include <vector>

namespace {

using namespace InteractiveTest;
using Aerivo::Interactive::InteractiveObject;
using Aerivo::Interactive::InteractiveObjectAutoShootActions;
using Aerivo::Interactive::InteractiveObjectTappable;
using Aerivo::Interactive::InteractiveObjectTrigger;
using Aerivo::Interactive::ToggleInteractivityRelativeToGameState;
using Support::CallTrace;
using Trace = std::vector<std::string>;

// ShowingMoments comes last on purpose of the toggle test: after a loop over this list the scene
// is outside Flying, so a later switch to Flying is a real change.
const FlyingSceneState AllStates[] = {FlyingSceneState::Unknown,         FlyingSceneState::InHangar,
                                      FlyingSceneState::PreparingToLoad, FlyingSceneState::AwaitingTakeOff,
                                      FlyingSceneState::Flying,          FlyingSceneState::PlaneExitingPreMoments,
                                      FlyingSceneState::ShowingMoments};

// The trigger with its contact callbacks open to the test, for contacts at one clock reading.
class OpenTrigger : public InteractiveObjectTrigger {
public:
    using InteractiveObjectTrigger::OnTriggerEnter2D;
    using InteractiveObjectTrigger::OnTriggerExit2D;
};

class InteractiveObjectTest : public InteractiveTest::InteractiveTest {
public:
    GameObject* object = nullptr;
    InteractiveObject* hub = nullptr;

    // An object with the actions a, b and c, its hub and (of type T) its trigger.
    template <class T = InteractiveObjectTrigger> T* MakeObject() {
        // The order of adding gives the order a, b, c in the trace and makes b index 1 in
        // GetComponents. The trace is cleared at the end so that a test starts from an empty one.
        object = MakeTriggerObject("Cloud");
        for (const char* label : {"a", "b", "c"})
            AddAction(object, label);
        hub = object->AddComponent<InteractiveObject>();
        T* trigger = object->AddComponent<T>();
        CallTrace::Clear();
        return trigger;
    }
};

TEST_F(InteractiveObjectTest, TheHubRunsItsFirstListInOrderOnlyWhileFlying) {
    MakeObject();
    for (FlyingSceneState state : AllStates) {
        scene->SetState(state);
        hub->ExecuteActions();
        hub->ExecuteActions(plane);
        hub->ForceExecuteActions();
        // Nine entries while flying: three from each of the three calls. ForceExecuteActions is
        // held back by the state just as the plain calls are, so in the other states the trace
        // stays empty.
        const Trace expected = state == FlyingSceneState::Flying
                                   ? Trace{"a()", "b()", "c()", "a(Plane)", "b(Plane)", "c(Plane)", "a()", "b()", "c()"}
                                   : Trace{};
        EXPECT_EQ(CallTrace::Take(), expected) << static_cast<int>(state);
    }

    // Fixed at its first read: a later action never runs, a destroyed one is passed over.
    scene->SetState(FlyingSceneState::Flying);
    AddAction(object, "late");
    // Index 1 is b. The hub has already read its list in the loop above, so this tests an entry
    // that dies inside a list in use.
    Engine::Object::DestroyImmediate(object->GetComponents<ProbeAction>()[1]);
    hub->ExecuteActions();
    EXPECT_EQ(CallTrace::Take(), (Trace{"a()", "c()"}));
    // The destroyed action keeps its place in the list and the late one gets none, so the size
    // stays 3 although two actions run.
    EXPECT_EQ(hub->Actions().size(), 3u);

    // Without a flying scene nothing runs.
    Engine::Object::DestroyImmediate(scene->GetGameObject());
    hub->ExecuteActions(plane);
    EXPECT_TRUE(CallTrace::Take().empty());
}

TEST_F(InteractiveObjectTest, AFailingActionEndsTheRunAndReachesTheEngine) {
    MakeObject();
    // The probe records its entry before it throws, so b still shows in the trace; the missing c
    // is what proves that the run ended there.
    object->GetComponents<ProbeAction>()[1]->fails = true;
    EXPECT_THROW(hub->ExecuteActions(), std::runtime_error);
    EXPECT_EQ(CallTrace::Take(), (Trace{"a()", "b()"}));

    // From a contact, the engine logs it and goes on with the frame.
    ClearLogs();
    // The same failure now starts inside a physics callback, where no caller in the test could
    // catch it. The frame has to finish for the checks below to be reached.
    BodyIn();
    EXPECT_EQ(CallTrace::Take(), (Trace{"a(Plane)", "b(Plane)"}));
    EXPECT_EQ(CountLogs(Engine::LogType::Exception, "b failed"), 1u);
}

TEST_F(InteractiveObjectTest, OnlyThePlanesMainColliderCountsAndOncePerEntry) {
    auto* trigger = MakeObject();
    ASSERT_TRUE(trigger->CheckOnlyAgainstPlaneCollision());
    // With the plane at -2 the wing is centred on the trigger, which spans -1 to 1, while the main
    // collider covers -2.5 to -1.5 and stays outside.
    WingIn();
    EXPECT_TRUE(CallTrace::Take().empty()) << "a secondary collider of the plane";
    BodyIn();
    EXPECT_EQ(CallTrace::Take(), (Trace{"a(Plane)", "b(Plane)", "c(Plane)"}));
    EXPECT_EQ(trigger->Collider(), body);
    // The body remains in the trigger for ten frames; only entering may start the actions, not
    // each physics step of contact.
    Step(10);
    EXPECT_TRUE(CallTrace::Take().empty()) << "staying inside";
    Away();
    EXPECT_EQ(trigger->Collider(), nullptr);
    BodyIn();
    EXPECT_EQ(CallTrace::Take().size(), 3u) << "a later entry";

    // A collider that is not the plane's never starts it.
    Away();
    // The bird is created at the origin, so it overlaps the trigger at once. The plane was sent
    // away first, so a held collider could only be the bird's.
    GameObject* bird = GameObject::Create("Bird");
    bird->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    bird->AddComponent<Engine::BoxCollider2D>();
    Step(2);
    EXPECT_TRUE(CallTrace::Take().empty());
    EXPECT_EQ(trigger->Collider(), nullptr);
}

TEST_F(InteractiveObjectTest, WithAnyColliderTheFirstToEnterIsHeldUntilItLeaves) {
    auto* trigger = MakeObject();
    trigger->SetCheckOnlyAgainstPlaneCollision(false);
    WingIn();
    EXPECT_EQ(CallTrace::Take().size(), 3u);
    EXPECT_EQ(trigger->Collider(), wing);
    // The body comes in while the wing is still inside, then the wing leaves with the body still in.
    FlyTo(-1);
    // At -1 both colliders overlap the trigger, the body covering -1.5 to -0.5 and the wing 0.5 to
    // 1.5. At 0.5 the wing covers 2 to 3 and has left, while the body at 0 to 1 is still in. The
    // body does not take over the free place, because it entered while the wing held it.
    FlyTo(0.5f);
    EXPECT_TRUE(CallTrace::Take().empty());
    EXPECT_EQ(trigger->Collider(), nullptr);
    // The body must leave before it can count, since only a new entry is looked at.
    Away();
    BodyIn();
    EXPECT_EQ(CallTrace::Take().size(), 3u);
    EXPECT_EQ(trigger->Collider(), body);
}

TEST_F(InteractiveObjectTest, ANewTriggerNeedsALaterClockThanTheSpacing) {
    auto* trigger = MakeObject<OpenTrigger>();
    struct Case {
        float spacing;
        int framesBetween;
        bool again;
    };
    // With frames of 1/60 s, 20 frames are 0.33 s and fall short of the 0.5 s spacing, while 31
    // frames are 0.517 s and pass it. The first case steps no frame: even with no spacing, a
    // second entry at the same clock reading is refused, because the clock must be later than the
    // limit, not equal to it.
    const Case cases[] = {{0, 0, false}, {0, 1, true}, {0.5f, 20, false}, {0.5f, 31, true}};
    for (const Case& c : cases) {
        trigger->SetMinTimeBetweenTriggers(c.spacing);
        // Clears the limit left by the previous case, which could otherwise refuse the first entry
        // of this one.
        trigger->SetNextTriggerAllowedAfter(0);
        Step();
        trigger->OnTriggerEnter2D(body);
        EXPECT_FLOAT_EQ(trigger->NextTriggerAllowedAfter(), Engine::Time::Time() + c.spacing);
        // The wing never entered, so its exit must not release the body that is held.
        trigger->OnTriggerExit2D(wing);
        EXPECT_EQ(trigger->Collider(), body) << "another collider leaving";
        trigger->OnTriggerExit2D(body);
        Step(c.framesBetween);
        // Drops the entries of the first contact, so that the count below belongs to the second
        // one.
        CallTrace::Clear();
        trigger->OnTriggerEnter2D(body);
        EXPECT_EQ(CallTrace::Take().size(), c.again ? 3u : 0u) << c.spacing << " after " << c.framesBetween;
        trigger->OnTriggerExit2D(body);
    }
}

TEST_F(InteractiveObjectTest, AContactBeforeTakeOffRunsNothingYetOccupiesAndSpaces) {
    auto* trigger = MakeObject();
    trigger->SetMinTimeBetweenTriggers(1);
    scene->SetState(FlyingSceneState::AwaitingTakeOff);
    BodyIn();
    // Kept to show later that a refused entry does not push the limit further out. The tolerance
    // below is there because the contact falls somewhere within the two frames of BodyIn.
    const float counted = trigger->NextTriggerAllowedAfter();
    EXPECT_TRUE(CallTrace::Take().empty());
    EXPECT_EQ(trigger->Collider(), body);
    EXPECT_NEAR(counted, Engine::Time::Time() + 1, 0.05f);
    // Taking off while inside changes nothing; leaving and coming back within the second does not count.
    scene->SetState(FlyingSceneState::Flying);
    // Five frames here and two each for leaving and returning make 0.15 s, well inside the spacing
    // of one second.
    Step(5);
    Away();
    BodyIn();
    EXPECT_TRUE(CallTrace::Take().empty());
    EXPECT_FLOAT_EQ(trigger->NextTriggerAllowedAfter(), counted);
    Away();
    // Sixty frames are a full second by themselves, so together with the frames before them the
    // limit has passed when the body returns.
    Step(60);
    BodyIn();
    EXPECT_EQ(CallTrace::Take().size(), 3u);
}

// A flight camera that stays where the test puts it (the flight's would go after the plane).
class StillCamera : public Aerivo::Flying::CameraController {
protected:
    void LateUpdate() override {}
};

// A tappable object at the origin of a flight camera's view: 200 x 100 pixels, ten per unit.
class TappableTest : public InteractiveObjectTest {
public:
    PelkAudio::AudioSetElement* tapSound = nullptr;
    Engine::Camera* camera = nullptr;

    // Sets up the view before the object and ends with one frame, so that the components have
    // started before a test sends touches.
    void MakeTappable(bool withSound) {
        Engine::Screen::SetResolution(200, 100);
        GameObject* eye = GameObject::Create("Flight Camera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetEnabled(false); // only the flight camera controller's, not the main camera
        eye->AddComponent<StillCamera>();

        MakeObject();
        auto* area = object->AddComponent<PelkTouch::TouchArea>();
        // The object has no renderer, so the touch area gets its size from the extents given here.
        area->SetUseRendererBounds(false);
        area->SetExtents({1, 1});
        object->AddComponent<InteractiveObjectTappable>();
        if (withSound) {
            object->AddComponent<PelkAudio::AudioSet>();
            GameObject* sound = GameObject::Create(InteractiveObjectTappable::TapSoundName);
            sound->GetTransform()->SetParent(object->GetTransform(), false);
            tapSound = sound->AddComponent<PelkAudio::AudioSetElement>();
            // 4800 samples at 48000 per second last 0.1 s, longer than the three frames (0.05 s)
            // that Tap waits, so the sound is still playing when a test asks.
            tapSound->SetAudioClip(Engine::AudioClip::Create("tap", std::vector<float>(4800, 0.1f), 1, 48000));
        }
        Step();
    }
    // Presses and releases at the same pixel in two successive steps, then gives the tap three
    // frames to take effect.
    void Tap(float x, float y) {
        Support::PlayTouches(Host(), {{0, 1, "Began", x, y}, {1, 1, "Ended", x, y}});
        Step(3);
    }
};

TEST_F(TappableTest, ATapRunsThePlanelessActionsWhileFlyingAndAlwaysPlaysTheTapSound) {
    MakeTappable(true);
    EXPECT_EQ(object->GetComponent<PelkTouch::TouchArea>()->Camera(), camera) << "the flight camera";
    struct Case {
        FlyingSceneState state;
        float x;
        Trace actions;
        bool sound;
    };
    // Pixel (100, 50) is the middle of the screen and so the object's origin. 105 is half a unit
    // to the right and still hits; 150 is five units away and misses, so neither the actions nor
    // the sound start.
    const Case cases[] = {{FlyingSceneState::Flying, 100, {"a()", "b()", "c()"}, true},
                          {FlyingSceneState::AwaitingTakeOff, 100, {}, true},
                          {FlyingSceneState::ShowingMoments, 105, {}, true},
                          {FlyingSceneState::Flying, 150, {}, false}};
    for (const Case& c : cases) {
        scene->SetState(c.state);
        // A sound left over from the previous case would otherwise pass for one started by this
        // tap.
        tapSound->Stop();
        Tap(c.x, 50);
        EXPECT_EQ(CallTrace::Take(), c.actions) << static_cast<int>(c.state) << " at " << c.x;
        EXPECT_EQ(tapSound->IsPlaying(), c.sound) << static_cast<int>(c.state) << " at " << c.x;
    }
}

TEST_F(TappableTest, WithoutSoundsATapOnlyRunsTheActions) {
    MakeTappable(false);
    Tap(100, 50);
    EXPECT_EQ(CallTrace::Take(), (Trace{"a()", "b()", "c()"}));
    // A tappable without an audio set or a tap sound is a valid setup and must not log an error.
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(InteractiveObjectTest, AutoShootWaitsItsInitialDelayThenEveryDrawnPause) {
    object = MakeTriggerObject("Cannon");
    AddAction(object, "shot");
    object->AddComponent<InteractiveObject>();
    auto* shooter = object->AddComponent<InteractiveObjectAutoShootActions>();
    CallTrace::Clear();
    const double start = Engine::Time::Time() + FrameDelta; // it starts in the next frame
    std::vector<double> shots;
    std::vector<float> pauses;
    while (shots.size() < 12) {
        Step();
        for (const std::string& entry : CallTrace::Take()) {
            EXPECT_EQ(entry, "shot()");
            shots.push_back(Engine::Time::Time());
            // Read right after a shot, the delay is the pause up to the next one, so pauses[i - 1]
            // belongs to the gap between shots i - 1 and i.
            pauses.push_back(shooter->CurrentDelay());
        }
        // Keeps a shooter that never fires from looping forever. Twelve shots need at most about
        // 1.43 + 11 * 0.7 = 9.1 s plus a frame each, so 30 s is ample.
        ASSERT_LT(Engine::Time::Time(), 30.0) << "never shot enough";
    }
    EXPECT_GE(shots[0] - start, 0.5 - 1e-6);
    EXPECT_LE(shots[0] - start, 1.43 + FrameDelta + 1e-6);
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(pauses[i - 1], 0.2f);
        EXPECT_LE(pauses[i - 1], 0.7f);
        EXPECT_GE(shots[i] - shots[i - 1], pauses[i - 1] - 1e-6) << i;
        // A shot can only come in a frame, so it may be up to one frame late: a pause of 0.21 s
        // ends after 13 frames, at 0.217 s. The 1e-6 takes up rounding.
        EXPECT_LE(shots[i] - shots[i - 1], pauses[i - 1] + FrameDelta + 1e-6) << i;
    }

    // Outside Flying the timer goes on and its runs do nothing; deactivated, it stops for good.
    scene->SetState(FlyingSceneState::ShowingMoments);
    // One frame of a second outlasts the longest pause of 0.7 s, so a run falls due while the
    // state forbids it.
    StepWithDelta(1);
    Step();
    EXPECT_TRUE(CallTrace::Take().empty());
    scene->SetState(FlyingSceneState::Flying);
    Step(60);
    EXPECT_FALSE(CallTrace::Take().empty());
    object->SetActive(false);
    object->SetActive(true);
    // Two seconds exceed both the longest pause and the longest initial delay of 1.43 s, so a
    // timer that had survived or started anew would show up.
    Step(120);
    EXPECT_TRUE(CallTrace::Take().empty());
}

// An object with every target of the toggle, all on.
class ToggleTest : public InteractiveObjectTest {
public:
    ToggleInteractivityRelativeToGameState* toggle = nullptr;
    PelkTouch::TouchArea* area = nullptr;
    Engine::BoxCollider2D* collider = nullptr;
    PelkMesh::MeshAnimator* animator = nullptr;
    Engine::AudioSource* source = nullptr;
    Aerivo::Utility::RotateOscillation* sway = nullptr;

    void MakeToggle() {
        object = MakeTriggerObject("Bell");
        area = object->AddComponent<PelkTouch::TouchArea>();
        collider = object->GetComponent<Engine::BoxCollider2D>();
        animator = object->AddComponent<PelkMesh::MeshAnimator>();
        source = object->AddComponent<Engine::AudioSource>();
        // A value that is neither 0 nor 1 tells an untouched volume from a switched one.
        source->SetVolume(0.5f);
        sway = object->AddComponent<Aerivo::Utility::RotateOscillation>();
        toggle = object->AddComponent<ToggleInteractivityRelativeToGameState>();
        toggle->SetTargets(area, collider, animator, source, sway);
    }
    void ExpectOn(bool on, const std::string& when) {
        EXPECT_EQ(area->Enabled(), on) << when;
        EXPECT_EQ(collider->Enabled(), on) << when;
        // Switching on gives full volume; it does not bring back the authored 0.5.
        EXPECT_FLOAT_EQ(source->Volume(), on ? 1.0f : 0.0f) << when;
        EXPECT_EQ(sway->Enabled(), on) << when;
    }
};

TEST_F(ToggleTest, TheTargetsFollowTheStateFromTheFirstCall) {
    scene->SetState(FlyingSceneState::AwaitingTakeOff);
    MakeToggle();
    EXPECT_TRUE(area->Enabled() && collider->Enabled() && sway->Enabled()) << "authored, before the first update";
    Step();
    ExpectOn(false, "matched to AwaitingTakeOff at once");
    for (FlyingSceneState state : AllStates) {
        // No frame is stepped between the change and the check, so the toggle has to react within
        // SetState itself.
        scene->SetState(state);
        ExpectOn(state == FlyingSceneState::Flying, std::to_string(static_cast<int>(state)));
    }
    EXPECT_FALSE(source->IsPlaying()) << "the volume is switched, the sound is not started";

    // Destroyed, it is no longer called.
    Engine::Object::DestroyImmediate(toggle);
    // The loop ended in ShowingMoments with the targets off; a toggle still listening would turn
    // the area on here.
    scene->SetState(FlyingSceneState::Flying);
    EXPECT_FALSE(area->Enabled());
}

TEST_F(ToggleTest, WithoutAFlyingSceneTheTargetsStayAsAuthored) {
    Engine::Object::DestroyImmediate(scene->GetGameObject());
    MakeToggle();
    // Replaces the targets before the first frame, so the toggle also starts with empty target
    // slots while there is no scene to follow.
    toggle->SetTargets(area, nullptr, nullptr, nullptr, nullptr);
    Step(2);
    EXPECT_TRUE(area->Enabled());
    EXPECT_TRUE(collider->Enabled());
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_TRUE(sway->Enabled());
}

} // namespace
