#pragma once

#include "src/layout/Artboard.h"
#include "src/layout/SizeInPoints.h"
#include "src/touch/TouchArea.h"
#include "src/touch/TouchAreaObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace PelkUtils {
class BounceScaleBehaviour;
}

namespace PelkApp {

// The on-screen home button of a content scene. So that a child cannot leave by accident, the first tap arms it
// (the home icon turns into a confirm icon) and a second tap within ArmedDuration fires Action; a second tap
// sooner than SpazzGuardDuration, a finger down anywhere else, or waiting disarms it again.
//
// Its parts: a child "Artboard" (with the icons "Meshes/Confirm" and "Meshes/Home" below it) and the button's
// touch area with a touch area observer among its children.
class HomeButton : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(HomeButton);

public:
    enum class States { Showing = 0, Hiding = 1, Hidden = 2, Armed = 3, Fired = 4 };

    static constexpr float ArmedDuration = 3.0f;
    static constexpr const char* NoActionWarning = "HomeButton fired with no Action assigned";

    // The authored defaults that Reset restores: the one source for the fields, their registration and Reset.
    static constexpr bool DefaultStartHidden = false;
    static constexpr bool DefaultSkipArmedPhase = false;
    static constexpr float DefaultSpazzGuardDuration = 0.2f;

    bool StartHidden = DefaultStartHidden;
    bool AutoShow = false;
    float AutoShowDelay = 0.0f;
    bool EnableByProjectType = false;
    bool EnableInCompositeProject = false;
    bool EnableInStandaloneProject = false;
    bool SkipArmedPhase = DefaultSkipArmedPhase;
    float SpazzGuardDuration = DefaultSpazzGuardDuration;
    std::function<void()> Action;

    States State() const { return m_State; }
    float ArmedTimestamp() const { return m_ArmedTimestamp; }

    void Show();
    void Hide();
    void HideImmediate();
    void ShowAfterDelay(float delay);
    // Whether the project's kind allows the button.
    bool CanDisplayInCurrentProject() const;

    // The button's child objects and components, found on first use.
    PelkLayout::Artboard* Artboard();
    Engine::GameObject* ConfirmIcon();
    Engine::GameObject* HomeIcon();
    PelkTouch::TouchArea* ButtonTouchArea();
    PelkTouch::TouchAreaObserver* ButtonTouchAreaObserver();
    PelkLayout::SizeInPoints* SizeInPoints();
    // Made on first use on the artboard camera's object: takes a finger put down anywhere, passing it on.
    PelkTouch::TouchArea* DismissArea();

    // The tap on the button.
    void OnTouchUp(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch);

    // The authoring defaults.
    void Reset();
    // Inspector predicates that grey out dependent fields.
    static bool CheckStartHidden(const HomeButton& button) { return !button.StartHidden; }
    static bool CheckAutoShow(const HomeButton& button) { return !button.AutoShow; }
    static bool CheckSkipArmedPhase(const HomeButton& button) { return button.SkipArmedPhase; }
    static bool CheckEnableByProjectType(const HomeButton& button) { return !button.EnableByProjectType; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Arm();
    void Fire();
    void FireFromShowing();
    void Disarm();
    void Fired();
    void SetDismissAreaEnabled(bool enabled);
    void SetButtonAreaEnabled(bool enabled);
    static void SetIconActive(Engine::GameObject* icon, bool active);
    static PelkUtils::BounceScaleBehaviour* Bounce(Engine::GameObject* icon);
    static void TriggerBounce(Engine::GameObject* icon);
    Engine::Routine DelayedShow(float delay);

    States m_State = States::Showing;
    float m_ArmedTimestamp = 0.0f;
    Engine::Ref<PelkLayout::Artboard> m_Artboard;
    Engine::Ref<Engine::GameObject> m_ConfirmIcon;
    Engine::Ref<Engine::GameObject> m_HomeIcon;
    Engine::Ref<PelkTouch::TouchArea> m_TouchArea;
    Engine::Ref<PelkTouch::TouchAreaObserver> m_TouchAreaObserver;
    Engine::Ref<PelkLayout::SizeInPoints> m_SizeInPoints;
    Engine::Ref<PelkTouch::TouchArea> m_DismissArea;
};

} // namespace PelkApp
