/*
 * Checks how a scene controller follows the trip record, tunes the engine to the device and holds
 * touches back during a transition. A subclass logs the trip hooks as text, so the tests can
 * compare both their order and their arguments. The record is shared through
 * StoryManager::Instance(), which means that what is set before a controller exists is reported to
 * it when it is enabled. The device tests answer the renderer query through the fixture before the
 * controller starts.
 */
#include "GameTest.h"

#include "src/game/SceneController.h"
#include "src/game/StoryManager.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Time.h"

#include <string>
#include <vector>

namespace {

using Aerivo::PassengerList;
using Aerivo::PassengerType;
using Aerivo::PlaneType;
using Aerivo::StoryManager;

// Each override calls the base first and then logs, so the normal handling still runs. Planes are
// logged by enum value and passenger lists by the size of the old list, with "none" when there was
// no list.
class TripController : public Aerivo::SceneController {
public:
    void OnPlaneDidChange(Aerivo::IStory* story) override {
        SceneController::OnPlaneDidChange(story);
        calls.push_back("plane " + std::to_string(static_cast<int>(story->Plane())));
    }
    void OnPassengersDidChange(Aerivo::IStory* story, const PassengerList& old) override {
        SceneController::OnPassengersDidChange(story, old);
        calls.push_back(std::string("passengers old ") + (old ? std::to_string(old->size()) : "none"));
    }
    std::vector<std::string> calls;
};

class SceneControllerTest : public GameTest::DeviceTest {};

TEST_F(SceneControllerTest, EnablingHearsTheTripOnceThenFollowsItUntilDisabled) {
    StoryManager* record = StoryManager::Instance();
    // Set before the controller exists, so its first two calls can only come from catching up on
    // enabling. The old passengers read "none" there although two are seated, because no earlier
    // list was replaced.
    record->SetPlane(PlaneType::Shuttle);
    record->SetPassengers(std::vector<PassengerType>{PassengerType::Tumbo, PassengerType::Pirrel});
    auto controller = Engine::GameObject::Create("Flying")->AddComponent<TripController>();
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"plane 3", "passengers old none"}));
    record->SetPlane(PlaneType::Rocket);
    record->SetPassengers(std::nullopt);
    // The 2 is the size of the list that was just dropped, Tumbo and Pirrel.
    EXPECT_EQ(controller->calls,
              (std::vector<std::string>{"plane 3", "passengers old none", "plane 4", "passengers old 2"}));
    controller->calls.clear();
    controller->SetEnabled(false);
    record->SetPlane(PlaneType::Banana);
    EXPECT_TRUE(controller->calls.empty());
    // Enabling again reports the state as it is now, with the plane chosen while the controller
    // was off, rather than replaying the change it missed.
    controller->SetEnabled(true);
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"plane 5", "passengers old none"}));
}

TEST_F(SceneControllerTest, DisablingAfterTheTripEndedMakesNoNewRecord) {
    auto controller = Engine::GameObject::Create("Flying")->AddComponent<TripController>();
    StoryManager::Destroy();
    // Lets the destruction take effect before the controller is disabled. Letting go of the events
    // at that point must not go through a call that makes a new record.
    Step();
    controller->SetEnabled(false);
    EXPECT_EQ(Engine::Object::FindObjectOfType<StoryManager>(true), nullptr);
}

TEST_F(SceneControllerTest, WithoutARecordTheControllerHearsNothing) {
    // After quitting, no new record is made, so enabling the controller has to cope with having
    // none.
    Engine::Application::Quit();
    Step();
    auto controller = Engine::GameObject::Create("Flying")->AddComponent<TripController>();
    EXPECT_TRUE(controller->calls.empty());
}

TEST_F(SceneControllerTest, StartSetsTheFrameRateAndPhysicsStepForTheDevice) {
    struct Case {
        const char* renderer;
        int frameRate;
        float fixedDelta;
    };
    // The slower renderer gets 30 frames a second and a physics step of 1/30 to match; the other
    // gets 60 and a step of 0.02.
    const Case cases[] = {{"Adreno (TM) 530", 60, 0.02f}, {"PowerVR SGX 540", 30, 1.0f / 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderer);
        // Restarts the fixture by hand so that each device begins with a fresh engine and its own
        // renderer answer.
        TearDown();
        SetUp();
        SetRenderer(c.renderer);
        // Gives a value that neither case expects, so the rate read below must have been set when
        // the controller started.
        Engine::Application::SetTargetFrameRate(-1);
        Engine::GameObject::Create("Scene")->AddComponent<Aerivo::SceneController>();
        Step();
        EXPECT_EQ(Engine::Application::TargetFrameRate(), c.frameRate);
        EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), c.fixedDelta);
    }
}

TEST_F(SceneControllerTest, TouchesStayOffFromWillToDidTransitionOut) {
    auto controller = Engine::GameObject::Create("Scene")->AddComponent<Aerivo::SceneController>();
    PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance();
    std::vector<std::string> calls;
    // Builds a hook that notes whether the dispatcher was enabled at the moment of the call, which
    // the checks after the calls could not tell.
    auto record = [&calls, dispatcher](const char* hook) {
        return [&calls, dispatcher, hook](Aerivo::SceneController*, PelkNavigation::SceneTransition*) {
            calls.push_back(std::string(hook) + (dispatcher->Enabled() ? " touches on" : " touches off"));
        };
    };
    controller->SetSceneWillTransitionOut(record("will out"));
    controller->SetSceneDidTransitionOut(record("did out"));
    controller->SetSceneWillTransitionIn(record("will in"));
    controller->SetSceneDidTransitionIn(record("did in"));
    controller->OnSceneWillTransitionIn(controller, nullptr);
    controller->OnSceneDidTransitionIn(controller, nullptr);
    // Touches go off before the "will out" hook runs and come back before the "did out" hook, so
    // each hook already sees the new state. Moving in leaves them on.
    controller->OnSceneWillTransitionOut(controller, nullptr);
    EXPECT_FALSE(dispatcher->Enabled());
    controller->OnSceneDidTransitionOut(controller, nullptr);
    EXPECT_TRUE(dispatcher->Enabled());
    EXPECT_EQ(calls, (std::vector<std::string>{"will in touches on", "did in touches on", "will out touches off",
                                               "did out touches on"}));
}

} // namespace
