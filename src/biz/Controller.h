#pragma once

#include "src/biz/ControllerState.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"

#include <string>

namespace PelkBiz {

class Analytics;
class AnalyticsOptions;
class Button;
class Native;
class Parents;
class ParentsOptions;
class Promo;
class Service;
class ServiceOptions;

// The business overlay: shows the parents' button and the promotion tile while the scene hosting them is shown,
// reloads the promotion once it has gone stale, opens the native web view when either is tapped and suspends
// touch input while that view is up. It exists only when the app carries its object template "PelkBiz" in the
// built-in resource folder.
class Controller : public Engine::Behaviour {
public:
    // Also the overlay object's name, to which the web-view plug-in sends its messages.
    static constexpr const char* TemplateName = "PelkBiz";

    // The live overlay, else one made from the template (kept across scene loads), else null. Outside play only
    // the live one; once the application quits nothing new is made.
    static Controller* Instance();
    static const char* InstanceResourcePath() { return TemplateName; }
    // Whether the engine runs the game.
    static bool IsPlaying();
    // Set once the application quits: from then on Instance makes nothing.
    static bool IsQuitting();

    // The business settings components of the active platform variant, read at every call; null without one.
    static Engine::Asset<PelkBiz::AnalyticsOptions> AnalyticsOptions();
    static Engine::Asset<PelkBiz::ParentsOptions> ParentsOptions();
    static Engine::Asset<PelkBiz::ServiceOptions> ServiceOptions();
    // The stored integers "forParents" and "pelkNews" (1 when absent) are above 0.
    static bool ParentsEnabled();
    static bool PromoEnabled();

    // The native bridge: the first PelkBiz.Native on the overlay's object or below it, looked up once.
    PelkBiz::Native* Native();
    // The overlay's analytics, the same way.
    PelkBiz::Analytics* Analytics();
    // The parents' button, the promotion tile and the cross-promotion service among the children, the same way.
    PelkBiz::Parents* Parents();
    PelkBiz::Promo* Promo();
    PelkBiz::Service* Service();

    // Real seconds a loaded promotion stays fresh.
    static constexpr float PromoLifetime = 120;

    // A web view was requested and has not closed yet.
    static inline bool IsWebViewLoading = false;

    ControllerState State() const { return m_State; }
    void SetState(ControllerState state) { m_State = state; }
    // Raised (under the facade's lock) when the native web view is about to cover the app / has closed.
    Engine::EventSink<> OnWebViewWillAppear() { return m_OnWebViewWillAppear; }
    Engine::EventSink<> OnWebViewDidDisappear() { return m_OnWebViewDidDisappear; }
    // Set when the app resumes while a web view is visible: the promotion reloads, forced, once it closes.
    bool ShouldReloadPromoAfterWebViewClose = false;
    bool TouchWasEnabled() const { return m_TouchWasEnabled; }

    // More than PromoLifetime real seconds (the game's time scale aside) since the service last loaded.
    bool IsExpired();

    // The first call readies the web view, wires and loads the parents' button, the tile and the service;
    // later calls do nothing. A part missing from the overlay skips its steps.
    void OnApplicationStart();
    // The host scene's appearance; each starts the overlay first. The buttons show only once it did appear.
    void OnSceneWillAppear(bool animated);
    void OnSceneDidAppear(bool animated);
    void OnSceneWillDisappear(bool animated);
    void OnSceneDidDisappear(bool animated);

    // Shows the tile while the promotion is fresh, else loads it anew (always when forced).
    void ReloadPromoContent(bool forceReload);
    void TurnPromoContentOn(bool animated);
    void TurnPromoContentOff(bool animated);
    void TurnParentsContentOn(bool animated);
    void TurnParentsContentOff(bool animated);
    // Open the promoted page / the parents' page in the native web view, touch input suspended meanwhile.
    void OpenPromoView();
    void OpenParentsView();

    void OnParentsTap(PelkBiz::Button* button);
    void OnParentsComplete(PelkBiz::Parents* parents);
    void OnParentsError(PelkBiz::Parents* parents);
    void OnPromoTap(PelkBiz::Button* button);
    void OnPromoComplete(PelkBiz::Promo* promo);
    void OnPromoError(PelkBiz::Promo* promo);
    void OnServiceComplete(PelkBiz::Service* service);
    void OnServiceError(PelkBiz::Service* service);

    // Native messages from the web-view plug-in (to the object "PelkBiz"); "error" marks a page that failed.
    void InvokeOnWebViewWillAppear(const std::string& data);
    void InvokeOnWebViewDidDisappear(const std::string& data);

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    Engine::Event<> m_OnWebViewWillAppear;
    Engine::Event<> m_OnWebViewDidDisappear;

    // Whether the scene hosting the buttons is appearing or shown.
    bool IsSceneAppearing() const;
    bool IsWebViewVisible();
    // Saves the touch dispatcher's enabled flag and disables it while a web view opens.
    void SuspendTouch();
    void Raise(const Engine::Event<>& event);

    Engine::Ref<PelkBiz::Analytics> m_Analytics;
    Engine::Ref<PelkBiz::Native> m_Native;
    Engine::Ref<PelkBiz::Parents> m_Parents;
    Engine::Ref<PelkBiz::Promo> m_Promo;
    Engine::Ref<PelkBiz::Service> m_Service;
    bool m_TouchWasEnabled = false;
    ControllerState m_State = ControllerState::Unknown;
};

} // namespace PelkBiz
