#pragma once

#include "src/app/project/ProgressReportItem.h"
#include "src/core/scenes/SceneReference.h"

namespace PelkApp::Project {

// The scene navigator's load of a scene.
class LoadSceneProgressReportItem : public ProgressReportItem {
public:
    explicit LoadSceneProgressReportItem(PelkCore::Scenes::SceneReference scene) : m_SceneReference(std::move(scene)) {}

    const PelkCore::Scenes::SceneReference& SceneReference() const { return m_SceneReference; }
    // 1 when loaded, the load's progress while loading, else 0 (also without a guid or a navigator).
    float Progress() const override;

private:
    PelkCore::Scenes::SceneReference m_SceneReference;
};

} // namespace PelkApp::Project
