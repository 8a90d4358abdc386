/*
 * Copies the engine's time settings into a record with Pull, writes them back with Push, and keeps
 * one shared default record in a file-local handle. CreateDefaultTimeManager works on that handle
 * through DefaultSettingsRecord, while DefaultTimeManager only reads it. The static reset empties
 * the handle again.
 */
#include "src/app/content/TimeManager.h"

#include "src/app/content/DefaultSettingsRecord.h"

#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::Content::TimeManager, "PelkApp.Content.TimeManager") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_ContentInfo", &Self::m_ContentInfo)
        .Field("m_FixedTimestep", &Self::m_FixedTimestep)
        .Field("m_MaximumAllowedTimestep", &Self::m_MaximumAllowedTimestep)
        .Field("m_TimeScale", &Self::m_TimeScale)
        .Method("Reset", &Self::Reset);
}

namespace PelkApp::Content {

namespace {

Engine::Asset<TimeManager> s_Default;

void ResetDefault() {
    s_Default = nullptr;
}

ENGINE_STATIC_RESET(ResetDefault);

} // namespace

Engine::Asset<TimeManager> TimeManager::CreateDefaultTimeManager() {
    return DefaultSettingsRecord::GetOrCreate(s_Default);
}

const Engine::Asset<TimeManager>& TimeManager::DefaultTimeManager() {
    return s_Default;
}

void TimeManager::Pull() {
    const Engine::TimeSettings settings = Engine::Time::GetSettings();
    m_FixedTimestep = settings.fixedDeltaTime;
    m_MaximumAllowedTimestep = settings.maximumDeltaTime;
    m_TimeScale = settings.timeScale;
}

void TimeManager::Push() const {
    // Starts from the engine's current settings because SetSettings takes the whole struct; a
    // value this record lacks goes back unchanged.
    Engine::TimeSettings settings = Engine::Time::GetSettings();
    settings.fixedDeltaTime = m_FixedTimestep;
    settings.maximumDeltaTime = m_MaximumAllowedTimestep;
    settings.timeScale = m_TimeScale;
    Engine::Time::SetSettings(settings);
}

void TimeManager::Reset() {
    // A fresh record supplies the member initialisers (0.02, 0.3333333 and 1), so the defaults
    // stand in one place; m_ContentInfo is left alone.
    const TimeManager initial;
    m_FixedTimestep = initial.m_FixedTimestep;
    m_MaximumAllowedTimestep = initial.m_MaximumAllowedTimestep;
    m_TimeScale = initial.m_TimeScale;
}

} // namespace PelkApp::Content
