#pragma once

#include "src/app/project/ProgressReportItem.h"

#include <memory>

namespace PelkApp::Project {

// Where a navigation into a content stands: Index of Count loads are done and Item is the one running.
class ProgressReport {
public:
    int Count() const { return m_Count; }
    void SetCount(int count) { m_Count = count; }
    int Index() const { return m_Index; }
    void SetIndex(int index) { m_Index = index; }
    const std::shared_ptr<ProgressReportItem>& Item() const { return m_Item; }
    void SetItem(std::shared_ptr<ProgressReportItem> item) { m_Item = std::move(item); }

    // Count -1, Index -1, no item.
    void Reset();
    // 0 before anything counts; otherwise the finished share plus the running item's share, each clamped to
    // 0..1 (so only an Index at or past Count passes 1).
    float TotalProgress() const;

private:
    int m_Count = -1;
    int m_Index = -1;
    std::shared_ptr<ProgressReportItem> m_Item;
};

} // namespace PelkApp::Project
