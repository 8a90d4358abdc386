/*
 * Keeps a list of the living recorders, which add and remove themselves, and copies each delivered
 * event into all of them.
 */
#include "engine/analytics/AnalyticsRecorder.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<AnalyticsRecorder*>& Recorders() {
    // Created on first use, so even a recorder constructed during static initialization finds it
    // ready.
    static std::vector<AnalyticsRecorder*> recorders;
    return recorders;
}
} // namespace

AnalyticsRecorder::AnalyticsRecorder() {
    Recorders().push_back(this);
}

AnalyticsRecorder::~AnalyticsRecorder() {
    std::erase(Recorders(), this);
}

void AnalyticsRecorder::Deliver(const AnalyticsEvent& event) {
    for (AnalyticsRecorder* recorder : Recorders())
        recorder->m_Events.push_back(event);
}

} // namespace Engine
