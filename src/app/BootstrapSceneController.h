#pragma once

#include "src/core/scenes/SceneReference.h"
#include "src/navigation/SceneController.h"

#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace PelkApp {

// The root of the boot scene, the app's first scene: starts the frame rate, analytics, immersive mode and the
// business overlay, switches on the back key and hands over to NextScene (the intro) without transitions,
// unloading the boot scene. With CanNavigateToNextScene left on, the hand-over comes in the frame it starts.
class BootstrapSceneController : public PelkNavigation::SceneController {
    ENGINE_TYPE_ACCESS(BootstrapSceneController);

public:
    // The analytics object template.
    static constexpr const char* AnalyticsTemplateGuid = "fde7cd87248144d369abeb5aef694ecc";
    static constexpr int FrameRate = 60;
    static constexpr const char* IntroAssetPath = "Assets/Project/Scenes/Intro.scene";

    const PelkCore::Scenes::SceneReference& NextScene() const { return m_NextScene; }
    void SetNextScene(PelkCore::Scenes::SceneReference scene) { m_NextScene = std::move(scene); }

    // The boot waits, a frame at a time, while this is false.
    virtual bool CanNavigateToNextScene() const { return m_CanNavigateToNextScene; }
    virtual void SetCanNavigateToNextScene(bool can) { m_CanNavigateToNextScene = can; }
    // Frame rate, analytics, audio session, immersive mode, then the business overlay.
    virtual void OnApplicationStart();
    // The authoring defaults: the intro as next scene (none, logged, without a scene map).
    virtual void Reset();

protected:
    void Start() override;
    // Observers registered here are in place before analytics sends its first event.
    virtual void OnRegisterAnalyticsObservers() {}

private:
    Engine::Routine Boot();

    PelkCore::Scenes::SceneReference m_NextScene;
    bool m_CanNavigateToNextScene = true;
};

} // namespace PelkApp
