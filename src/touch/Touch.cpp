/*
 * Tracks where a touch is on the screen and works out from its travel and age whether it still
 * counts as a tap. SetPosition records the travel in pixels, which the distance and tap queries
 * read later.
 */
#include "src/touch/Touch.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"

#include <algorithm>

namespace PelkTouch {

namespace {
constexpr float TapInches = 0.25f;
constexpr float TapSeconds = 0.333f;
} // namespace

Touch::Touch() : m_Timestamp(Engine::Time::Time()) {}

void Touch::SetPosition(const Engine::Vector2& position) {
    const Engine::Vector2 clamped(std::clamp(position.x, 0.0f, static_cast<float>(Engine::Screen::Width())),
                                  std::clamp(position.y, 0.0f, static_cast<float>(Engine::Screen::Height())));
    if (!m_IsInitialized) {
        m_InitialPosition = clamped;
        m_PreviousPosition = clamped;
        m_Position = clamped;
        m_DistanceMovedInPixels = 0.0f;
        m_IsInitialized = true;
        return;
    }
    // Saved before the overwrite; TouchArea compares both positions to notice a touch leaving.
    m_PreviousPosition = m_Position;
    m_Position = clamped;
    // Travel never shrinks here: a finger that strays 80 pixels and returns to its start still
    // reports 80.
    m_DistanceMovedInPixels = std::max(m_DistanceMovedInPixels, Engine::Vector2::Distance(clamped, m_InitialPosition));
}

float Touch::DistanceMovedInInches() const {
    const float dpi = Engine::Screen::Dpi();
    if (dpi == 0.0f && !Engine::Application::IsEditor()) {
        Engine::Log::ErrorFormat("Invalid dpi: {0}", dpi);
        return -1.0f;
    }
    // Densities below 72 count as 72, so the editor's 0 cannot divide: 36 pixels then give 0.5
    // inches.
    return m_DistanceMovedInPixels / std::max(dpi, 72.0f);
}

float Touch::Duration() const {
    return std::max(0.0f, Engine::Time::Time() - m_Timestamp);
}

bool Touch::IsTap() const {
    return DistanceMovedInInches() < TapInches && Duration() < TapSeconds;
}

} // namespace PelkTouch
