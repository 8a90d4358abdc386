#pragma once

#include "src/game/SceneController.h"
#include "src/game/flying/FlyingSceneState.h"
#include "src/game/utility/StateMachine.h"
#include "src/navigation/IPausableSceneController.h"
#include "src/touch/ISingleTouchObserver.h"
#include "src/utils/CoroutineHelper.h"

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace PelkApp {
class ProjectHomeButtonHandler;
}

namespace Aerivo::UI {
class Button;
}

namespace Aerivo::Utility {
class ResourceReferenceCollector;
}

namespace Aerivo::Flying {

class CameraController;
class Passenger;
class PassengerSeat;
class PlaneController;
class PlaneSpawnController;

// The flying scene's root controller and its trip: the hangar, the taxi to the loading point, boarding, the
// flight, the drive past the airport and the photographs, then the hangar again. It guards the state's moves,
// starts what each state begins, shows the take-off button, reports the trip to analytics and lets a tap skip
// the photographs. There is one, reached through Current while it is enabled; the world shifts the shiftable
// objects below it.
class FlyingSceneController : public SceneController,
                              public PelkTouch::ISingleTouchObserver,
                              public PelkNavigation::IPausableSceneController,
                              public Utility::StateMachine<FlyingSceneState> {
    ENGINE_TYPE_ACCESS(FlyingSceneController);

public:
    static constexpr int TouchPriority = -1;
    static constexpr const char* HideKey = "Hide";
    // How long the take-off button stays after it is asked to hide.
    static constexpr float HideDelay = 0.33f;
    // Taps on the photographs count only once they have been shown this long.
    static constexpr float MomentsTapDelay = 0.5f;

    static FlyingSceneController* Current();

    // Raised after every change of the trip's state and the controller's own reactions (old state, new state).
    Engine::EventSink<FlyingSceneState, FlyingSceneState> OnSceneStateDidChange() { return m_OnSceneStateDidChange; }

    // False until the world has its first tiles, the runway is ready and the trip's plane (when it names one) is
    // there, plus a frame; the navigator holds the transition in until then.
    bool IsReady() const override { return m_IsReady; }

    bool IsPaused() const override { return m_IsPaused; }
    // Pausing switches touches off; resuming switches them on and opens the hangar when the trip has not begun.
    void SetIsPaused(bool paused) override;

    bool IsFlying() const { return State() == FlyingSceneState::Flying; }
    // Before take-off: Unknown, InHangar, PreparingToLoad or AwaitingTakeOff.
    bool IsPreFlight() const { return State() < FlyingSceneState::Flying; }
    // Awaiting take-off with a plane that can take off.
    bool CanTakeOff() const;

    PlaneController* Plane() const;
    // The button of the side the plane faces (its right vector's x below 0: left); without a plane the side of
    // the plane spawner's last spawn.
    UI::Button* TakeOffButton() const;
    UI::Button* TakeOffButtonRight() const;
    void SetTakeOffButtonRight(UI::Button* button);
    UI::Button* TakeOffButtonLeft() const;
    void SetTakeOffButtonLeft(UI::Button* button);
    // The authored handler, else the one on this scene object (looked up once).
    PelkApp::ProjectHomeButtonHandler* HomeButtonHandler();
    void SetHomeButtonHandler(PelkApp::ProjectHomeButtonHandler* handler);
    const Engine::Asset<Utility::ResourceReferenceCollector>& ResourceRefCollector() const {
        return m_ResourceRefCollector;
    }
    // The first among the children, looked up again while none is found.
    CameraController* Camera();
    Flying::PlaneSpawnController* PlaneSpawnController();
    int OriginalAntiAliasing() const { return m_OriginalAntiAliasing; }

    // The state's moves; each changes the state only from the states it names and reports the outcome.
    // From Unknown, PreparingToLoad, AwaitingTakeOff or ShowingMoments: InHangar. Whether the state is InHangar.
    bool EnterHangar();
    // From any state: PreparingToLoad. Whether the state is PreparingToLoad.
    bool LeavingHangar();
    // From AwaitingTakeOff: Flying. Whether the state is Flying (also when it already was).
    bool TakeOff();
    // From Flying: PlaneExitingPreMoments.
    void PassingAirportToExit();
    // From PlaneExitingPreMoments: ShowingMoments.
    void ArrivedBackAtAirport();
    // Through the airport's EnterHangar when the runway has an airport, else PreparingToLoad.
    void OnMomentsComplete();

    // From the plane when one of its seats takes or loses a passenger: shows the take-off button while the plane
    // can take off, else hides it.
    void OnPassengerWasSeated(PassengerSeat* seat, Passenger* passenger);
    void OnPassengerWasUnseated(PassengerSeat* seat, Passenger* passenger);
    // Both take-off buttons' press.
    void OnTakeOffButtonPressed(Engine::Object* referenceObject);
    // Shows the facing side's button at once, or hides it HideDelay later unless shown again before.
    void ShowTakeOffButton(bool show);

    // "Flight Completion" while flying: the seconds since take-off, the share of them flown under a finger and
    // whether it landed.
    void AnalyticsOnStopFlying(bool landed);
    // Attached to the home button handler while the scene runs; leaving mid-flight reports a quit flight.
    void HomeButtonAction();
    // Only before the trip has begun: PreparingToLoad when a plane exists or there is no airport, else the
    // airport opens its hangar.
    void InitHangar();

    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch& touch) override;
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch& touch) override;

    void OnPassengersDidChange(IStory* story, const PassengerList& oldPassengers) override;
    void OnPlaneDidChange(IStory* story) override;

    void OnSceneDidTransitionIn(PelkNavigation::SceneController* controller,
                                PelkNavigation::SceneTransition* transition) override;
    void OnSceneWillTransitionOut(PelkNavigation::SceneController* controller,
                                  PelkNavigation::SceneTransition* transition) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnStateDidChange(FlyingSceneState oldState, FlyingSceneState newState) override;

private:
    Engine::Event<FlyingSceneState, FlyingSceneState> m_OnSceneStateDidChange;

    Engine::Routine StartSequence();
    Engine::Routine TaxiToPassengers();
    Engine::Routine DespawnUnseatedPassengers();
    Engine::Routine HideTakeOffButtonLater();
    PelkUtils::CoroutineHelper& CoroutineHelper();

    Engine::Ref<UI::Button> m_TakeOffButtonRight;
    Engine::Ref<UI::Button> m_TakeOffButtonLeft;
    Engine::Ref<PelkApp::ProjectHomeButtonHandler> m_ProjectHomeButtonHandler;
    bool m_HomeButtonHandlerLookedUp = false;
    Engine::Asset<Utility::ResourceReferenceCollector> m_ResourceRefCollector;

    bool m_IsReady = false;
    bool m_IsPaused = false;
    int m_OriginalAntiAliasing = 0;
    Engine::Ref<CameraController> m_Camera;
    Engine::Ref<Flying::PlaneSpawnController> m_PlaneSpawnController;
    std::unique_ptr<PelkUtils::CoroutineHelper> m_CoroutineHelper;
};

} // namespace Aerivo::Flying
