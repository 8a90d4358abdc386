/*
 * Runs the home button as a small state machine driven by taps, elapsed time and calls to Show and
 * Hide. Awake wires the button's observer to OnTouchUp, which arms or fires depending on m_State,
 * while Update ends an armed phase that lasts too long. A second, screen-wide touch area is
 * switched on just for the armed phase and leads to Disarm. The transitions check m_State first,
 * so a late or repeated call does nothing, and they set icons and touch areas together with the
 * state. Parts of the button that are not found are skipped.
 */
#include "src/app/HomeButton.h"

#include "src/app/project/ProjectInfo.h"
#include "src/touch/Touch.h"
#include "src/utils/BounceScaleBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(PelkApp::HomeButton::States, "PelkApp.HomeButton.States") {
    type.Value("Showing", Self::Showing)
        .Value("Hiding", Self::Hiding)
        .Value("Hidden", Self::Hidden)
        .Value("Armed", Self::Armed)
        .Value("Fired", Self::Fired);
}

// AutoShow, AutoShowDelay and the three project flags carry literal defaults here, which have to
// be kept equal to their initialisers in the header by hand.
ENGINE_TYPE(PelkApp::HomeButton, "PelkApp.HomeButton") {
    type.Base<Engine::Behaviour>()
        .Field("StartHidden", &Self::StartHidden, Self::DefaultStartHidden)
        .Field("AutoShow", &Self::AutoShow, false)
        .Field("AutoShowDelay", &Self::AutoShowDelay, 0.0f)
        .Field("EnableByProjectType", &Self::EnableByProjectType, false)
        .Field("EnableInCompositeProject", &Self::EnableInCompositeProject, false)
        .Field("EnableInStandaloneProject", &Self::EnableInStandaloneProject, false)
        .Field("SkipArmedPhase", &Self::SkipArmedPhase, Self::DefaultSkipArmedPhase)
        .Field("SpazzGuardDuration", &Self::SpazzGuardDuration, Self::DefaultSpazzGuardDuration)
        .Method("Show", &Self::Show)
        .Method("Hide", &Self::Hide)
        .Property("Action", &Self::Action);
}

namespace PelkApp {

// Touches just the three fields that have a Default constant; AutoShow, its delay, the project
// flags and Action keep their values.
void HomeButton::Reset() {
    SkipArmedPhase = DefaultSkipArmedPhase;
    StartHidden = DefaultStartHidden;
    SpazzGuardDuration = DefaultSpazzGuardDuration;
}

// A lookup that finds nothing is not remembered, so the next call searches again. Both icon
// lookups go through here and stay null as long as the artboard is.
PelkLayout::Artboard* HomeButton::Artboard() {
    if (!m_Artboard)
        if (Engine::Transform* child = GetTransform()->Find("Artboard"))
            m_Artboard = child->GetGameObject()->GetComponent<PelkLayout::Artboard>();
    return m_Artboard.Get();
}

Engine::GameObject* HomeButton::ConfirmIcon() {
    if (!m_ConfirmIcon)
        if (PelkLayout::Artboard* artboard = Artboard())
            if (Engine::Transform* icon = artboard->GetTransform()->Find("Meshes/Confirm"))
                m_ConfirmIcon = icon->GetGameObject();
    return m_ConfirmIcon.Get();
}

Engine::GameObject* HomeButton::HomeIcon() {
    if (!m_HomeIcon)
        if (PelkLayout::Artboard* artboard = Artboard())
            if (Engine::Transform* icon = artboard->GetTransform()->Find("Meshes/Home"))
                m_HomeIcon = icon->GetGameObject();
    return m_HomeIcon.Get();
}

PelkTouch::TouchArea* HomeButton::ButtonTouchArea() {
    if (!m_TouchArea) m_TouchArea = GetComponentInChildren<PelkTouch::TouchArea>(true);
    return m_TouchArea.Get();
}

PelkTouch::TouchAreaObserver* HomeButton::ButtonTouchAreaObserver() {
    if (!m_TouchAreaObserver) m_TouchAreaObserver = GetComponentInChildren<PelkTouch::TouchAreaObserver>(true);
    return m_TouchAreaObserver.Get();
}

PelkLayout::SizeInPoints* HomeButton::SizeInPoints() {
    if (!m_SizeInPoints) m_SizeInPoints = GetComponentInChildren<PelkLayout::SizeInPoints>(true);
    return m_SizeInPoints.Get();
}

// The area is created enabled or not as its component decides, so Awake calls
// SetDismissAreaEnabled(false) right away, which both creates it and turns it off. Later calls
// return the cached area for as long as it lives.
PelkTouch::TouchArea* HomeButton::DismissArea() {
    if (m_DismissArea) return m_DismissArea.Get();
    // The button's own parts first, so the new area is never taken for them.
    PelkTouch::TouchArea* button = ButtonTouchArea();
    ButtonTouchAreaObserver();
    Engine::GameObject* holder = nullptr;
    if (PelkLayout::Artboard* artboard = Artboard())
        if (Engine::Camera* camera = artboard->Camera()) holder = camera->GetGameObject();
    if (!holder) {
        // Never on the button's own object: its observers would hear the dismiss area too.
        holder = Engine::GameObject::Create("DismissArea");
        holder->GetTransform()->SetParent(GetTransform(), false);
    }
    auto* area = holder->AddComponent<PelkTouch::TouchArea>();
    area->SetTouchAnywhere(true);
    area->SetPassTouchesThrough(true);
    // One step below the button: a button at priority 5 gives 4, and no button area gives -1. It
    // is read just at creation, so a later change of the button's priority does not carry over.
    area->SetPriority(button ? button->Priority() - 1 : -1);
    auto* observer = holder->AddComponent<PelkTouch::TouchAreaObserver>();
    // The area can sit on the camera's object and outlive the button, so the delegate holds a Ref
    // and checks it instead of capturing a bare this.
    const Engine::Ref<HomeButton> self = this;
    observer->TouchDownDelegate = [self](PelkTouch::TouchArea&, PelkTouch::Touch&) {
        if (self) self->Disarm();
    };
    m_DismissArea = area;
    return area;
}

bool HomeButton::CanDisplayInCurrentProject() const {
    // With EnableByProjectType off, the composite and standalone flags have no effect.
    if (!EnableByProjectType) return true;
    // Without project settings the project counts as one of a single content.
    const Engine::Asset<Project::ProjectInfo> project = Project::ProjectInfo::Instance();
    return project && project->IsCompositeProject() ? EnableInCompositeProject : EnableInStandaloneProject;
}

void HomeButton::Awake() {
    // A project that rules the button out gets no tap handler and no dismiss area. Show and
    // ShowAfterDelay make the same check, so they cannot bring the button back.
    if (!CanDisplayInCurrentProject()) {
        HideImmediate();
        return;
    }
    if (PelkTouch::TouchAreaObserver* observer = ButtonTouchAreaObserver()) {
        const Engine::Ref<HomeButton> self = this;
        observer->TouchUpDelegate = [self](PelkTouch::TouchArea& area, PelkTouch::Touch& touch) {
            if (self) self->OnTouchUp(area, touch);
        };
    }
    SetDismissAreaEnabled(false);
    if (StartHidden) HideImmediate();
}

void HomeButton::Start() {
    // Awake has already hidden the button by now, which DelayedShow depends on: it ends at once in
    // any state but Hidden.
    if (CanDisplayInCurrentProject() && StartHidden && AutoShow) ShowAfterDelay(AutoShowDelay);
}

void HomeButton::Update() {
    // The limit is exclusive: at exactly 3 seconds the button is still armed, and the first frame
    // after that disarms it.
    if (m_State == States::Armed && Engine::Time::Time() - m_ArmedTimestamp > ArmedDuration) Disarm();
    // Shrinks the icon by a fixed factor per frame, not per second: a scale of 1 becomes 0.6, then
    // 0.36, then 0.216.
    if (m_State == States::Hiding)
        if (Engine::GameObject* icon = HomeIcon())
            icon->GetTransform()->SetLocalScale(icon->GetTransform()->LocalScale() * 0.6f);
}

void HomeButton::ShowAfterDelay(float delay) {
    if (CanDisplayInCurrentProject()) StartRoutine(DelayedShow(delay), "delayed show");
}

// Counts frame time until it exceeds the delay. With a delay of 0.5 and frames of 0.2 seconds the
// sum goes 0.2, 0.4, 0.6, so the third pass shows the button. The state is checked again on every
// pass, so if something else shows the button first, the routine ends without a second Show.
Engine::Routine HomeButton::DelayedShow(float delay) {
    float elapsed = 0;
    while (m_State == States::Hidden) {
        elapsed += Engine::Time::DeltaTime();
        if (elapsed > delay) {
            Show();
            break;
        }
        co_await Engine::NextFrame();
    }
}

// Touches that are not taps are dropped, and so are taps while the button is hiding, hidden or
// already fired.
void HomeButton::OnTouchUp(PelkTouch::TouchArea&, PelkTouch::Touch& touch) {
    if (!touch.IsTap()) return;
    if (m_State == States::Armed) {
        Fire();
    } else if (m_State == States::Showing) {
        if (SkipArmedPhase)
            FireFromShowing();
        else
            Arm();
    }
}

void HomeButton::Arm() {
    if (m_State != States::Showing) return;
    SetDismissAreaEnabled(true);
    SetIconActive(ConfirmIcon(), true);
    SetIconActive(HomeIcon(), false);
    TriggerBounce(ConfirmIcon());
    // Both time limits count from this moment: the guard against a too quick second tap in Fire
    // and the timeout in Update.
    m_ArmedTimestamp = Engine::Time::Time();
    m_State = States::Armed;
}

void HomeButton::Fire() {
    if (m_State != States::Armed) return;
    // With the default guard of 0.2 seconds, a second tap 0.1 seconds after arming counts as an
    // accidental double tap and disarms, while one after 1 second fires.
    if (Engine::Time::Time() - m_ArmedTimestamp < SpazzGuardDuration) {
        Disarm();
        return;
    }
    TriggerBounce(ConfirmIcon());
    Fired();
}

// Bounces the home icon, since without an armed phase the confirm icon was not brought up.
void HomeButton::FireFromShowing() {
    TriggerBounce(HomeIcon());
    Fired();
}

// Common end of both ways to fire. The touch areas and the state are settled before Action runs,
// so Action may call Hide, which accepts Fired, and a further tap cannot fire again.
void HomeButton::Fired() {
    SetButtonAreaEnabled(false);
    SetDismissAreaEnabled(false);
    m_State = States::Fired;
    if (Action)
        Action();
    else
        Engine::Log::Warning(NoActionWarning, this);
}

// The dismiss area, the timeout and the quick second tap all end up here; the state check makes a
// call harmless when the button is not armed.
void HomeButton::Disarm() {
    if (m_State != States::Armed) return;
    SetDismissAreaEnabled(false);
    SetIconActive(ConfirmIcon(), false);
    SetIconActive(HomeIcon(), true);
    TriggerBounce(HomeIcon());
    m_State = States::Showing;
}

void HomeButton::Show() {
    // From Armed this works like a disarm. A button that is hiding or has fired is left as it is.
    if (!CanDisplayInCurrentProject() || (m_State != States::Hidden && m_State != States::Armed)) return;
    const bool fromHidden = m_State == States::Hidden;
    SetButtonAreaEnabled(true);
    SetDismissAreaEnabled(false);
    SetIconActive(ConfirmIcon(), false);
    Engine::GameObject* home = HomeIcon();
    SetIconActive(home, true);
    if (PelkUtils::BounceScaleBehaviour* bounce = Bounce(home)) {
        // Popping in from nothing takes a full bounce.
        const float amplitude = bounce->AmplitudeInPercent;
        // The raised amplitude is for this one trigger. An authored 20 goes to 100 and back to 20,
        // so the bounces from Arm and Disarm keep their authored strength.
        if (fromHidden) bounce->AmplitudeInPercent = 100.0f;
        bounce->SetEnabled(true);
        bounce->Trigger();
        bounce->AmplitudeInPercent = amplitude;
    }
    m_State = States::Showing;
}

void HomeButton::Hide() {
    if (m_State != States::Showing && m_State != States::Armed && m_State != States::Fired) return;
    SetButtonAreaEnabled(true);
    SetDismissAreaEnabled(false);
    SetIconActive(ConfirmIcon(), false);
    Engine::GameObject* home = HomeIcon();
    SetIconActive(home, true);
    // The bounce is switched off so that it does not work against the shrinking that Update
    // applies to the same icon.
    if (PelkUtils::BounceScaleBehaviour* bounce = Bounce(home)) bounce->SetEnabled(false);
    m_State = States::Hiding;
}

// Takes effect from every state and skips the shrinking; Awake uses it so that the button starts
// out hidden.
void HomeButton::HideImmediate() {
    SetIconActive(ConfirmIcon(), false);
    SetIconActive(HomeIcon(), false);
    SetButtonAreaEnabled(false);
    m_State = States::Hidden;
}

void HomeButton::SetDismissAreaEnabled(bool enabled) {
    if (PelkTouch::TouchArea* area = DismissArea()) area->SetEnabled(enabled);
}

void HomeButton::SetButtonAreaEnabled(bool enabled) {
    if (PelkTouch::TouchArea* area = ButtonTouchArea()) area->SetEnabled(enabled);
}

void HomeButton::SetIconActive(Engine::GameObject* icon, bool active) {
    if (icon) icon->SetActive(active);
}

PelkUtils::BounceScaleBehaviour* HomeButton::Bounce(Engine::GameObject* icon) {
    return icon ? icon->GetComponent<PelkUtils::BounceScaleBehaviour>() : nullptr;
}

// Enables the bounce before triggering it, because Hide may have switched it off.
void HomeButton::TriggerBounce(Engine::GameObject* icon) {
    if (PelkUtils::BounceScaleBehaviour* bounce = Bounce(icon)) {
        bounce->SetEnabled(true);
        bounce->Trigger();
    }
}

} // namespace PelkApp
