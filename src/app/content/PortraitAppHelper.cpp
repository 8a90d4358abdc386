/*
 * Switches the screen to portrait and back around a portrait content. The way in records the
 * orientation and four rotation flags in the helper, and the way out reads them from it, so both
 * calls must be made on the same instance, once each and in that order. Each direction ends by
 * re-applying the loading spinner's layouts.
 */
#include "src/app/content/PortraitAppHelper.h"

#include "src/app/LoadingSpinner.h"
#include "src/app/project/ProjectInfo.h"
#include "src/layout/LayoutComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"

namespace PelkApp::Content {

bool PortraitAppHelper::IsStandaloneProject() {
    Engine::Asset<Project::ProjectInfo> project = Project::ProjectInfo::Instance();
    if (!project) {
        Engine::Log::Error("[PortraitAppHelper] No project settings (ProjectInfo): the orientation is left alone.");
        // Answering true makes both transitions return early.
        return true;
    }
    return project->IsStandaloneProject();
}

void PortraitAppHelper::TransitionIntoPortraitApp() {
    if (IsStandaloneProject()) return;
    SetScreenOrientation();
}

void PortraitAppHelper::TransitionOutOfPortraitApp() {
    if (IsStandaloneProject()) return;
    UndoScreenOrientation();
}

Engine::Routine PortraitAppHelper::SceneControllerIsReadyAsync() {
    // The co_return makes this a coroutine, so a Routine is returned though there is nothing to
    // wait for.
    co_return;
}

void PortraitAppHelper::SetScreenOrientation() {
    namespace Screen = Engine::Screen;
    // Must be read before the orientation is set below, or the value to go back to would be lost.
    m_Orientation = Screen::Orientation();
    // The argument is evaluated first: the current flag is queued, then false is passed to the
    // setter. The queue is first in, first out, so UndoScreenOrientation has to restore the flags
    // in this same order.
    Screen::SetAutorotateToPortrait(SaveRotationSetting(Screen::AutorotateToPortrait(), false));
    Screen::SetAutorotateToPortraitUpsideDown(SaveRotationSetting(Screen::AutorotateToPortraitUpsideDown(), false));
    Screen::SetAutorotateToLandscapeLeft(SaveRotationSetting(Screen::AutorotateToLandscapeLeft(), false));
    Screen::SetAutorotateToLandscapeRight(SaveRotationSetting(Screen::AutorotateToLandscapeRight(), false));
    Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    ApplyAllLayout();
}

void PortraitAppHelper::UndoScreenOrientation() {
    namespace Screen = Engine::Screen;
    Screen::SetAutorotateToPortrait(RestoreRotationSetting());
    Screen::SetAutorotateToPortraitUpsideDown(RestoreRotationSetting());
    Screen::SetAutorotateToLandscapeLeft(RestoreRotationSetting());
    Screen::SetAutorotateToLandscapeRight(RestoreRotationSetting());
    // An undo with no earlier save finds Unknown here and keeps the orientation, though the empty
    // queue has just allowed all four rotations.
    if (m_Orientation != Engine::ScreenOrientation::Unknown) Screen::SetOrientation(m_Orientation);
    ApplyAllLayout();
}

bool PortraitAppHelper::SaveRotationSetting(bool current, bool result) {
    m_RotationSettings.push_back(current);
    return result;
}

bool PortraitAppHelper::RestoreRotationSetting() {
    if (m_RotationSettings.empty()) return true;
    const bool value = m_RotationSettings.front();
    m_RotationSettings.pop_front();
    return value;
}

void PortraitAppHelper::ApplyAllLayout() {
    auto* spinner = Engine::Object::FindObjectOfType<LoadingSpinner>(true);
    if (!spinner) return;
    for (PelkLayout::LayoutComponent* layout : spinner->GetComponentsInChildren<PelkLayout::LayoutComponent>(true))
        layout->Apply();
}

} // namespace PelkApp::Content
