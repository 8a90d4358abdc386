/*
 * Drives one trip of the flying scene as a state machine: moves such as TakeOff test the current
 * state before setting the next, and OnStateDidChange starts what the new state needs, then tells
 * the subscribers. One routine waits for the world, the runway and the plane before the scene
 * counts as ready; another taxis the plane to the loading point and opens boarding. InitHangar
 * gives the trip its first state, after the transition in or on a resume. Seat changes and button
 * presses go through CanTakeOff, which needs both the state and the plane to agree.
 */
#include "src/game/flying/FlyingSceneController.h"

#include "src/app/ProjectHomeButtonHandler.h"
#include "src/biz/Controller.h"
#include "src/biz/Native.h"
#include "src/game/DeviceUtil.h"
#include "src/game/StoryManager.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/IVehicle.h"
#include "src/game/flying/PassengerManager.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/PlaneSpawnController.h"
#include "src/game/moments/MomentManager.h"
#include "src/game/terrain/Airport.h"
#include "src/game/terrain/RunwayArrow.h"
#include "src/game/terrain/RunwayController.h"
#include "src/game/terrain/WorldController.h"
#include "src/game/ui/Button.h"
#include "src/game/utility/ResourceReferenceCollector.h"
#include "src/game/utility/SceneCurrent.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/analytics/Analytics.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/EnumName.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/render/QualitySettings.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

#include <algorithm>
#include <string>
#include <vector>

ENGINE_TYPE(Aerivo::Flying::FlyingSceneController, "Aerivo.Flying.FlyingSceneController") {
    type.Base<Aerivo::SceneController>()
        .Field("m_TakeOffButtonRight", &Self::m_TakeOffButtonRight)
        .Field("m_TakeOffButtonLeft", &Self::m_TakeOffButtonLeft)
        .Field("m_ProjectHomeButtonHandler", &Self::m_ProjectHomeButtonHandler)
        .Field("m_ResourceRefCollector", &Self::m_ResourceRefCollector);
}

namespace Aerivo::Flying {

namespace {

using Current_ = Utility::SceneCurrent<FlyingSceneController>;

// Null both without a runway and for a runway without an airport, so callers need a single test
// before they fall back to a trip without a hangar.
Terrain::Airport* RunwayAirport() {
    Terrain::RunwayController* runway = Terrain::RunwayController::Current();
    return runway ? runway->Airport() : nullptr;
}

// The device's country code, or the empty text without the business overlay or its native bridge.
std::string Region() {
    PelkBiz::Controller* controller = PelkBiz::Controller::Instance();
    PelkBiz::Native* native = controller ? controller->Native() : nullptr;
    return native ? native->Region() : std::string();
}

void SetTouchDispatcherEnabled(bool enabled) {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing())
        dispatcher->SetEnabled(enabled);
}

} // namespace

FlyingSceneController* FlyingSceneController::Current() {
    return Current_::Get();
}

// --- derived values -------------------------------------------------------------------------------------------

PlaneController* FlyingSceneController::Plane() const {
    return PlaneController::Current();
}

// The state is tested first and the plane last, so a true result also proves that Plane() is not
// null; OnTakeOffButtonPressed relies on that.
bool FlyingSceneController::CanTakeOff() const {
    const PlaneController* plane = Plane();
    return State() == FlyingSceneState::AwaitingTakeOff && plane && plane->CanTakeOff();
}

// Worked out anew at each call from the plane's present facing. The const_cast is needed because
// PlaneSpawnController() stores what it finds in a member and so cannot be const.
UI::Button* FlyingSceneController::TakeOffButton() const {
    bool left = false;
    if (PlaneController* plane = Plane())
        left = plane->Transform()->Right().x < 0.0f;
    else if (Flying::PlaneSpawnController* spawner = const_cast<FlyingSceneController*>(this)->PlaneSpawnController())
        left = spawner->WasLastSpawnFlipped();
    return left ? m_TakeOffButtonLeft.Get() : m_TakeOffButtonRight.Get();
}

UI::Button* FlyingSceneController::TakeOffButtonRight() const {
    return m_TakeOffButtonRight.Get();
}

void FlyingSceneController::SetTakeOffButtonRight(UI::Button* button) {
    m_TakeOffButtonRight = button;
}

UI::Button* FlyingSceneController::TakeOffButtonLeft() const {
    return m_TakeOffButtonLeft.Get();
}

void FlyingSceneController::SetTakeOffButtonLeft(UI::Button* button) {
    m_TakeOffButtonLeft = button;
}

void FlyingSceneController::SetHomeButtonHandler(PelkApp::ProjectHomeButtonHandler* handler) {
    m_ProjectHomeButtonHandler = handler;
}

// The flag is set before the search, so a search that finds nothing is not repeated either; a
// handler that is added later has to come in through SetHomeButtonHandler.
PelkApp::ProjectHomeButtonHandler* FlyingSceneController::HomeButtonHandler() {
    if (!m_ProjectHomeButtonHandler && !m_HomeButtonHandlerLookedUp) {
        m_HomeButtonHandlerLookedUp = true;
        m_ProjectHomeButtonHandler = GetComponent<PelkApp::ProjectHomeButtonHandler>();
    }
    return m_ProjectHomeButtonHandler.Get();
}

CameraController* FlyingSceneController::Camera() {
    if (!m_Camera) m_Camera = GetComponentInChildren<CameraController>();
    return m_Camera.Get();
}

// Inside this class the plain name PlaneSpawnController means this method, which is why the type
// is written with its Flying:: prefix here and wherever else a spawner is declared.
PlaneSpawnController* FlyingSceneController::PlaneSpawnController() {
    if (!m_PlaneSpawnController) m_PlaneSpawnController = GetComponentInChildren<Flying::PlaneSpawnController>();
    return m_PlaneSpawnController.Get();
}

// Built on first use. It holds the delayed hide of the take-off button under HideKey, so that
// ShowTakeOffButton can ask whether one is pending and cancel it.
PelkUtils::CoroutineHelper& FlyingSceneController::CoroutineHelper() {
    if (!m_CoroutineHelper) m_CoroutineHelper = std::make_unique<PelkUtils::CoroutineHelper>(this);
    return *m_CoroutineHelper;
}

// --- the state's moves ----------------------------------------------------------------------------------------

bool FlyingSceneController::EnterHangar() {
    // A state not listed is left as it is and only decides the result: a call while Flying returns
    // false, a call while already InHangar returns true without setting the state again.
    switch (State()) {
        case FlyingSceneState::Unknown:
        case FlyingSceneState::PreparingToLoad:
        case FlyingSceneState::AwaitingTakeOff:
        case FlyingSceneState::ShowingMoments:
            SetState(FlyingSceneState::InHangar);
            break;
        default:
            break;
    }
    return State() == FlyingSceneState::InHangar;
}

// Unlike the other moves this one has no condition on the old state. Setting PreparingToLoad is
// what gets the plane moving, since OnStateDidChange starts the taxi routine for it.
bool FlyingSceneController::LeavingHangar() {
    SetState(FlyingSceneState::PreparingToLoad);
    return State() == FlyingSceneState::PreparingToLoad;
}

// A repeated call in flight sets nothing and still returns true, so the selection events sent on
// entering Flying are not requested a second time.
bool FlyingSceneController::TakeOff() {
    if (State() == FlyingSceneState::AwaitingTakeOff) SetState(FlyingSceneState::Flying);
    return State() == FlyingSceneState::Flying;
}

void FlyingSceneController::PassingAirportToExit() {
    if (State() == FlyingSceneState::Flying) SetState(FlyingSceneState::PlaneExitingPreMoments);
}

void FlyingSceneController::ArrivedBackAtAirport() {
    if (State() == FlyingSceneState::PlaneExitingPreMoments) SetState(FlyingSceneState::ShowingMoments);
}

// Does not test the state itself; the tap handler checks for ShowingMoments before calling. With
// an airport the move is left to the airport, and no state is set here.
void FlyingSceneController::OnMomentsComplete() {
    if (Terrain::Airport* airport = RunwayAirport())
        airport->EnterHangar();
    else
        SetState(FlyingSceneState::PreparingToLoad);
}

void FlyingSceneController::InitHangar() {
    // This guard makes the method harmless to repeat: it is called after the transition in and
    // again on each resume, and only a trip still in Unknown reacts.
    if (State() != FlyingSceneState::Unknown) return;
    Terrain::Airport* airport = RunwayAirport();
    // A plane that already exists needs no choosing in the hangar, so the trip goes straight to
    // the state whose routine taxis it to the passengers.
    if (Plane() || !airport)
        SetState(FlyingSceneState::PreparingToLoad);
    else
        airport->EnterHangar();
}

// --- reactions ------------------------------------------------------------------------------------------------

void FlyingSceneController::OnStateDidChange(FlyingSceneState oldState, FlyingSceneState newState) {
    // Tied to the old state, so it runs whichever way the photographs end: by a tap, by
    // EnterHangar or by LeavingHangar. It comes before the new state's own case, so NewGame has
    // been called by the time a taxi is started.
    if (oldState == FlyingSceneState::ShowingMoments) {
        // A scene without the moments or the world skips their part rather than failing the change.
        if (Moments::MomentManager* moments = Moments::MomentManager::Instance()) moments->DisableMomentPhotoViewer();
        if (Terrain::WorldController* world = Terrain::WorldController::Current()) world->NewGame();
    }
    // Covers a take-off as well as a return to the hangar. The hide is delayed, so the button
    // outlasts the state by HideDelay.
    if (oldState == FlyingSceneState::AwaitingTakeOff) ShowTakeOffButton(false);
    switch (newState) {
        case FlyingSceneState::PreparingToLoad:
            // A taxi left waiting from an earlier visit of this state would board the passengers twice.
            StopRoutine("TaxiToPassengers");
            StartRoutine(TaxiToPassengers(), "TaxiToPassengers");
            break;
        case FlyingSceneState::AwaitingTakeOff:
            Engine::Resources::UnloadUnusedAssets();
            break;
        case FlyingSceneState::Flying: {
            const std::string region = Region();
            const StoryManager* story = StoryManager::Instance();
            // Sent for each flight, with the name of PlaneType::Unknown when there is no story.
            // Passengers are handled differently: a missing list or an Unknown entry sends
            // nothing.
            Engine::Analytics::CustomEvent(
                "Plane Selected",
                {{"Name", Engine::EnumName(story ? story->Plane() : PlaneType::Unknown)}, {"Region", region}});
            const PassengerList passengers = story ? story->Passengers() : PassengerList();
            if (passengers) {
                for (PassengerType passenger : *passengers) {
                    if (passenger == PassengerType::Unknown) continue;
                    Engine::Analytics::CustomEvent("Character Selected",
                                                   {{"Name", Engine::EnumName(passenger)}, {"Region", region}});
                }
            }
            StartRoutine(DespawnUnseatedPassengers(), "DespawnUnseatedPassengers");
            break;
        }
        case FlyingSceneState::ShowingMoments:
            Engine::Resources::UnloadUnusedAssets();
            if (Moments::MomentManager* moments = Moments::MomentManager::Instance())
                moments->EnableMomentPhotoViewer();
            break;
        default:
            break;
    }
    // Raised last, so that subscribers find the photo viewer already switched and the new state's
    // routines already started.
    m_OnSceneStateDidChange.Raise(oldState, newState);
}

// --- routines -------------------------------------------------------------------------------------------------

Engine::Routine FlyingSceneController::StartSequence() {
    // The controller is fetched again on each pass, because it may not exist yet when the scene
    // starts.
    for (;;) {
        const Terrain::WorldController* world = Terrain::WorldController::Current();
        if (world && world->IsInitialSpawnComplete()) break;
        co_await Engine::NextFrame();
    }
    for (;;) {
        const Terrain::RunwayController* runway = Terrain::RunwayController::Current();
        if (runway && runway->IsReady()) break;
        co_await Engine::NextFrame();
    }
    // Only a plane the story names is waited for. Waiting without one could keep the scene from
    // ever becoming ready, as the player may still have to choose in the hangar.
    const StoryManager* story = StoryManager::Instance();
    if (story && story->Plane() != PlaneType::Unknown) {
        while (!PlaneController::Current())
            co_await Engine::NextFrame();
    }
    co_await Engine::NextFrame();
    m_IsReady = true;
    // The buttons keep this callback, so it holds a Ref and tests it: a press after the controller
    // is gone does nothing.
    const Engine::Ref<FlyingSceneController> self = this;
    auto pressed = [self](Engine::Object* reference) {
        if (self) self->OnTakeOffButtonPressed(reference);
    };
    if (UI::Button* left = m_TakeOffButtonLeft.Get()) left->Setup(pressed, nullptr);
    if (UI::Button* right = m_TakeOffButtonRight.Get()) right->Setup(pressed, nullptr);
}

Engine::Routine FlyingSceneController::TaxiToPassengers() {
    // The state can be entered before the plane is there, and a new plane may still be in Unknown;
    // both are waited out, with the plane looked up again each frame.
    while (!Plane() || Plane()->State() == PlaneControllerState::Unknown)
        co_await Engine::NextFrame();
    // The wait can span many frames, in which EnterHangar may have taken the trip back to the
    // hangar; the taxi is then dropped.
    if (State() != FlyingSceneState::PreparingToLoad) co_return;
    PlaneController* plane = Plane();
    Terrain::Airport* airport = RunwayAirport();
    if (!plane || !airport) co_return;
    const Engine::Transform* base = airport->BasePlanePosition();
    const float baseX = base ? base->Position().x : airport->Transform()->Position().x;
    // The offset is laid out in the direction the plane faces. With a base at x 10 and a loading
    // offset of 3, a plane facing right taxis to 13 and one facing left to 7.
    const float facing = plane->Transform()->Right().x >= 0.0f ? 1.0f : -1.0f;
    plane->TaxiTo(baseX + airport->LoadingOffset() * facing);
    while (Plane() && Plane()->IsTaxiingToPassengers())
        co_await Engine::NextFrame();
    // A plane removed on its way boards nobody: the scene stays in PreparingToLoad, as without a plane.
    if (!Plane()) co_return;
    // Has to come before the passengers are spawned: CanTakeOff is false in any other state, so a
    // seat taken earlier could not bring up the take-off button.
    SetState(FlyingSceneState::AwaitingTakeOff);
    if (PassengerManager* passengers = PassengerManager::Current()) passengers->SpawnPassengers();
}

Engine::Routine FlyingSceneController::DespawnUnseatedPassengers() {
    if (PassengerManager* passengers = PassengerManager::Current()) passengers->DespawnUnseatedPassengers();
    co_return;
}

Engine::Routine FlyingSceneController::HideTakeOffButtonLater() {
    co_await Engine::Seconds(HideDelay);
    // The button is picked after the delay, by the plane's facing at that moment.
    if (UI::Button* button = TakeOffButton()) button->Hide();
}

// --- the take-off button --------------------------------------------------------------------------------------

void FlyingSceneController::ShowTakeOffButton(bool show) {
    UI::Button* button = TakeOffButton();
    if (!button) return;
    if (show) {
        button->Show();
        // Without this, a hide still pending from an earlier request would take away the button
        // just shown.
        CoroutineHelper().StopCoroutine(HideKey);
    } else if (!CoroutineHelper().IsRunningCoroutine(HideKey)) {
        // A pending hide is left to run instead of being restarted, so repeated requests do not
        // postpone it: asked at 0 s and again at 0.2 s, the button goes at 0.33 s, not at 0.53 s.
        CoroutineHelper().StartCoroutine(HideKey, HideTakeOffButtonLater());
    }
}

void FlyingSceneController::OnPassengerWasSeated(PassengerSeat*, Passenger*) {
    ShowTakeOffButton(CanTakeOff());
}

// Losing a passenger does not hide the button by itself; the plane's answer with the remaining
// ones decides.
void FlyingSceneController::OnPassengerWasUnseated(PassengerSeat*, Passenger*) {
    ShowTakeOffButton(CanTakeOff());
}

void FlyingSceneController::OnTakeOffButtonPressed(Engine::Object*) {
    // Tested again at the press, because the button stays up for HideDelay after take-off has
    // stopped being possible. The press only tells the plane; the scene's state is not set here.
    if (CanTakeOff()) Plane()->TakeOff();
}

// --- analytics and the home button ----------------------------------------------------------------------------

void FlyingSceneController::AnalyticsOnStopFlying(bool landed) {
    // Callers must report before the state leaves Flying: afterwards nothing is sent, and
    // StateTime would no longer measure the flight.
    if (State() != FlyingSceneState::Flying) return;
    const float duration = StateTime();
    const PlaneController* plane = Plane();
    // Counts as 0 when the plane is already gone. An active time of 45 s in a flight of 60 s is
    // reported as 0.75, and the clamp keeps the share at 1 should the active time exceed the
    // duration.
    const float active = plane ? plane->AnalyticsActiveTime() : 0.0f;
    // A flight ended in the frame it began has no share to give: 0, never a division by zero.
    const float ratio = duration > 0.0f ? std::clamp(active / duration, 0.0f, 1.0f) : 0.0f;
    Engine::Analytics::CustomEvent(
        "Flight Completion",
        {{"Duration", duration}, {"Active Ratio", ratio}, {"Landed", std::string(landed ? "Landed" : "Quit")}});
}

void FlyingSceneController::HomeButtonAction() {
    // Detaches itself first, so that one run of the scene reports at most one quit through the
    // button. Leaving outside a flight sends nothing, as AnalyticsOnStopFlying checks the state.
    if (PelkApp::ProjectHomeButtonHandler* handler = HomeButtonHandler())
        handler->OnWillNavigateToProject().Remove(this, &FlyingSceneController::HomeButtonAction);
    AnalyticsOnStopFlying(false);
}

// --- pause, touches, transitions and the life cycle -----------------------------------------------------------

void FlyingSceneController::SetIsPaused(bool paused) {
    // A repeated value ends here, so the dispatcher is switched and InitHangar called only on a
    // real change.
    if (paused == m_IsPaused) return;
    m_IsPaused = paused;
    SetTouchDispatcherEnabled(!paused);
    if (!paused) InitHangar();
}

bool FlyingSceneController::OnTouchBegan(PelkTouch::Touch&) {
    // The tap delay is enforced only here: a touch 0.3 s after the photographs appear gets false,
    // one at 0.6 s gets true. OnTouchEnded does not check the time.
    return State() == FlyingSceneState::ShowingMoments && StateTime() > MomentsTapDelay;
}

void FlyingSceneController::OnTouchMoved(PelkTouch::Touch&) {}

void FlyingSceneController::OnTouchEnded(PelkTouch::Touch& touch) {
    // The state is tested again because the photographs may have ended between the finger going
    // down and coming up.
    if (State() == FlyingSceneState::ShowingMoments && touch.IsTap()) OnMomentsComplete();
}

void FlyingSceneController::OnTouchCancelled(PelkTouch::Touch&) {}

void FlyingSceneController::OnPassengersDidChange(IStory* story, const PassengerList& oldPassengers) {
    SceneController::OnPassengersDidChange(story, oldPassengers);
    Flying::PlaneSpawnController* spawner = PlaneSpawnController();
    if (!spawner || !story) return;
    // A story without a list is passed on as an empty one, so the vehicles are still notified.
    const std::vector<PassengerType> passengers = story->Passengers().value_or(std::vector<PassengerType>());
    for (IVehicle* vehicle : spawner->GetComponentsInChildren<IVehicle>()) {
        // IVehicle is an interface, so the enabled test needs the cast to Behaviour. A vehicle
        // that is not a Behaviour is not filtered out and gets the list too.
        const auto* behaviour = dynamic_cast<const Engine::Behaviour*>(vehicle);
        if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
        vehicle->OnPassengerListChanged(passengers);
    }
}

void FlyingSceneController::OnPlaneDidChange(IStory* story) {
    SceneController::OnPlaneDidChange(story);
    if (Flying::PlaneSpawnController* spawner = PlaneSpawnController()) spawner->OnPlaneDidChange(story);
}

void FlyingSceneController::OnSceneDidTransitionIn(PelkNavigation::SceneController* controller,
                                                   PelkNavigation::SceneTransition* transition) {
    SceneController::OnSceneDidTransitionIn(controller, transition);
    // Has to be read before the next line may set it to 0, since OnSceneWillTransitionOut restores
    // this value.
    m_OriginalAntiAliasing = Engine::QualitySettings::AntiAliasing();
    if (DeviceUtil::IsSlowDevice()) Engine::QualitySettings::SetAntiAliasing(0);
    InitHangar();
    if (PelkApp::ProjectHomeButtonHandler* handler = HomeButtonHandler()) handler->InitHomeButton();
}

void FlyingSceneController::OnSceneWillTransitionOut(PelkNavigation::SceneController* controller,
                                                     PelkNavigation::SceneTransition* transition) {
    SceneController::OnSceneWillTransitionOut(controller, transition);
    // The same test as on the way in, so a device whose setting was left alone is not written to
    // here either.
    if (DeviceUtil::IsSlowDevice()) Engine::QualitySettings::SetAntiAliasing(m_OriginalAntiAliasing);
}

void FlyingSceneController::OnEnable() {
    SceneController::OnEnable();
    // Touches are registered for only while the application is playing; the registration as
    // Current below happens in either case.
    if (Engine::Application::IsPlaying()) {
        if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
            dispatcher->Add(this, TouchPriority, true);
    }
    Current_::Enable(this);
}

void FlyingSceneController::OnDisable() {
    SceneController::OnDisable();
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing()) dispatcher->Remove(this);
    Current_::Disable(this);
}

void FlyingSceneController::Start() {
    SceneController::Start();
    StartRoutine(StartSequence(), "StartSequence");
    // Paired with the removal in HomeButtonAction, which takes the listener off when it first
    // fires.
    if (PelkApp::ProjectHomeButtonHandler* handler = HomeButtonHandler())
        handler->OnWillNavigateToProject().Add(this, &FlyingSceneController::HomeButtonAction);
}

} // namespace Aerivo::Flying
