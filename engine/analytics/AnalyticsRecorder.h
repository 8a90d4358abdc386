#pragma once

#include "engine/analytics/AnalyticsEvent.h"

#include <vector>

namespace Engine {

// Keeps every analytics event sent while it exists (main thread), for tests to read.
class AnalyticsRecorder {
public:
    AnalyticsRecorder();
    ~AnalyticsRecorder();
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    const std::vector<AnalyticsEvent>& Events() const { return m_Events; }
    void Clear() { m_Events.clear(); }

    // Used by Analytics.
    static void Deliver(const AnalyticsEvent& event);

private:
    std::vector<AnalyticsEvent> m_Events;
};

} // namespace Engine
