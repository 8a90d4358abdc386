#pragma once

#include "src/biz/IAnalyticsObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkApp::Analytics {

// Tells the "App Exit" event which scene the app was left in: the scene's file name in a project of one
// content, its whole asset path otherwise.
class AppExitObserver : public Engine::Behaviour, public PelkBiz::IAnalyticsObserver {
    ENGINE_TYPE_ACCESS(AppExitObserver);

public:
    static constexpr const char* Key = "Scene";
    static constexpr const char* EventName = "App Exit";

    int Priority() const override { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    void OnTrackEvent(const std::string& eventName, PelkBiz::AnalyticsEventInfo& eventInfo) override;

private:
    int m_Priority = 0;
};

} // namespace PelkApp::Analytics
