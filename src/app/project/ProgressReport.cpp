/*
 * Turns load counts into one progress figure: with Count 3, Index 1 and an item at 0.5, it gives
 * 1/3 + 0.5/3 = 0.5.
 */
#include "src/app/project/ProgressReport.h"

#include <algorithm>

namespace PelkApp::Project {

void ProgressReport::Reset() {
    m_Count = -1;
    m_Index = -1;
    m_Item = nullptr;
}

float ProgressReport::TotalProgress() const {
    if (m_Count <= 0 || m_Index < 0) return 0.0f;
    const float count = static_cast<float>(m_Count);
    const float item = m_Item ? m_Item->Progress() : 0.0f;
    return std::clamp(static_cast<float>(m_Index) / count, 0.0f, 1.0f) + std::clamp(item / count, 0.0f, 1.0f);
}

} // namespace PelkApp::Project
