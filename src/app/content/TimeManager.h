#pragma once

#include "engine/core/Asset.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace PelkApp::Content {

// A content's time settings, captured from and pushed to the engine as a whole.
class TimeManager : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(TimeManager);

public:
    static constexpr const char* DefaultName = "DefaultTimeManager";

    // The engine's settings as they were before any content ran; made once, hidden and never saved.
    static Engine::Asset<TimeManager> CreateDefaultTimeManager();
    static const Engine::Asset<TimeManager>& DefaultTimeManager();

    void Pull();
    // The engine's particle time step is not part of the record and keeps its value.
    void Push() const;
    void Reset();

    float FixedTimestep() const { return m_FixedTimestep; }
    void SetFixedTimestep(float value) { m_FixedTimestep = value; }
    float MaximumAllowedTimestep() const { return m_MaximumAllowedTimestep; }
    void SetMaximumAllowedTimestep(float value) { m_MaximumAllowedTimestep = value; }
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float value) { m_TimeScale = value; }

private:
    // The guid of the content this record belongs to; a strong handle would form a cycle with the content.
    std::string m_ContentInfo;
    float m_FixedTimestep = 0.02f;
    float m_MaximumAllowedTimestep = 0.3333333f;
    float m_TimeScale = 1.0f;
};

} // namespace PelkApp::Content
