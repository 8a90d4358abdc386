#pragma once

#include "src/game/IStory.h"
#include "src/game/StoryManager.h"
#include "src/navigation/SceneController.h"

#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <functional>

namespace Aerivo {

// The base of the game's scene root controllers. While enabled it follows the trip record's did-change events
// (and hears both once on enable, so the scene starts in step with the trip); at start it sets the frame rate
// and physics step for the device; touches stay off from the will- to the did-transition-out. Subclasses that
// override a hook call the base first.
class SceneController : public PelkNavigation::SceneController {
    ENGINE_TYPE_ACCESS(SceneController);

public:
    // (scene controller, scene transition)
    using SceneTransitionDelegate = std::function<void(SceneController*, PelkNavigation::SceneTransition*)>;

    virtual const SceneTransitionDelegate& SceneDidTransitionIn() const { return m_SceneDidTransitionIn; }
    virtual void SetSceneDidTransitionIn(SceneTransitionDelegate callback) {
        m_SceneDidTransitionIn = std::move(callback);
    }
    virtual const SceneTransitionDelegate& SceneWillTransitionIn() const { return m_SceneWillTransitionIn; }
    virtual void SetSceneWillTransitionIn(SceneTransitionDelegate callback) {
        m_SceneWillTransitionIn = std::move(callback);
    }
    virtual const SceneTransitionDelegate& SceneDidTransitionOut() const { return m_SceneDidTransitionOut; }
    virtual void SetSceneDidTransitionOut(SceneTransitionDelegate callback) {
        m_SceneDidTransitionOut = std::move(callback);
    }
    virtual const SceneTransitionDelegate& SceneWillTransitionOut() const { return m_SceneWillTransitionOut; }
    virtual void SetSceneWillTransitionOut(SceneTransitionDelegate callback) {
        m_SceneWillTransitionOut = std::move(callback);
    }

    // 1/30 s on a slow device, else 0.02 s.
    virtual float FixedDeltaTime() const;
    // 30 on a slow device, else 60.
    virtual int TargetFrameRate() const;

    // Handlers of the trip record's did-change events; empty here.
    virtual void OnPassengersDidChange(IStory* story, const PassengerList& oldPassengers);
    virtual void OnPlaneDidChange(IStory* story);

    virtual void InitFramesPerSecond() {}
    // The engine's target frame rate and fixed physics step from TargetFrameRate and FixedDeltaTime.
    virtual void InitSettings();
    // Nothing calls it; a scene may stop its sounds here.
    virtual void StopSceneAudio() {}

    void OnSceneWillTransitionIn(PelkNavigation::SceneController* controller,
                                 PelkNavigation::SceneTransition* transition) override;
    void OnSceneDidTransitionIn(PelkNavigation::SceneController* controller,
                                PelkNavigation::SceneTransition* transition) override;
    void OnSceneWillTransitionOut(PelkNavigation::SceneController* controller,
                                  PelkNavigation::SceneTransition* transition) override;
    void OnSceneDidTransitionOut(PelkNavigation::SceneController* controller,
                                 PelkNavigation::SceneTransition* transition) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // The record subscribed to while enabled; disabling never makes one.
    Engine::Ref<StoryManager> m_Story;
    SceneTransitionDelegate m_SceneDidTransitionIn;
    SceneTransitionDelegate m_SceneWillTransitionIn;
    SceneTransitionDelegate m_SceneDidTransitionOut;
    SceneTransitionDelegate m_SceneWillTransitionOut;
};

} // namespace Aerivo
