#pragma once

#include "src/biz/HostSceneState.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace PelkBiz {

class Analytics;
class AnalyticsOptions;
class Native;
class Parents;
class ParentsOptions;
class Promo;
class Service;
class ServiceOptions;

// The business overlay (parents' area, promotion tile, service data) on the host scene. It exists only when the
// app carries its object template "PelkBiz" in the built-in resource folder.
class Controller : public Engine::Behaviour {
public:
    static constexpr const char* TemplateName = "PelkBiz";
    static constexpr const char* WebViewClass = "com.tovrel.pelkbiz.PromoWebView";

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

    bool HasStarted() const { return m_Started; }
    // The first call sets up the native web view and the overlay's parts; later calls do nothing.
    void StartController();

    HostSceneState SceneState() const { return m_SceneState; }
    void SetSceneState(HostSceneState state) { m_SceneState = state; }
    // The parents' area and promotion content over the host scene.
    bool IsContentShown() const { return m_ContentShown; }
    void ShowContent() { m_ContentShown = true; }
    void HideContent() { m_ContentShown = false; }

    // From the native web view: it is about to cover the app / it has gone.
    void WebViewWillAppear();
    void WebViewDidDisappear();

protected:
    void OnDestroy() override;

private:
    Engine::Ref<PelkBiz::Analytics> m_Analytics;
    Engine::Ref<PelkBiz::Native> m_Native;
    Engine::Ref<PelkBiz::Parents> m_Parents;
    Engine::Ref<PelkBiz::Promo> m_Promo;
    Engine::Ref<PelkBiz::Service> m_Service;
    bool m_Started = false;
    HostSceneState m_SceneState = HostSceneState::Unknown;
    bool m_ContentShown = false;
};

} // namespace PelkBiz
