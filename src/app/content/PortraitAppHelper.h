#pragma once

#include "engine/input/ScreenOrientation.h"
#include "engine/routine/Routine.h"

#include <deque>

namespace PelkApp::Content {

// Turns a composite app to portrait for a portrait content and back: saves the orientation and the four
// auto-rotation permissions, switches them off, and restores them in the same order. A standalone project
// (or one without project settings) is left alone.
class PortraitAppHelper {
public:
    void TransitionIntoPortraitApp();
    void TransitionOutOfPortraitApp();
    // Ends at once.
    static Engine::Routine SceneControllerIsReadyAsync();

    void SetScreenOrientation();
    void UndoScreenOrientation();
    // Queues the current flag and answers the one to set.
    bool SaveRotationSetting(bool current, bool result);
    // The oldest queued flag; true when the queue is empty (the engine's default of letting it rotate).
    bool RestoreRotationSetting();
    // Re-applies the layout of the first loading spinner among the loaded objects.
    static void ApplyAllLayout();

    Engine::ScreenOrientation SavedOrientation() const { return m_Orientation; }
    const std::deque<bool>& SavedRotationSettings() const { return m_RotationSettings; }

private:
    static bool IsStandaloneProject();

    Engine::ScreenOrientation m_Orientation = Engine::ScreenOrientation::Unknown;
    std::deque<bool> m_RotationSettings;
};

} // namespace PelkApp::Content
