#pragma once

#include "src/app/HomeButton.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace PelkApp {

// Wires the home button among its children to the project navigator: shows it a second after the navigator has
// become idle, and leads back to the project when it fires. Starts by itself unless CalledManually.
class ProjectHomeButtonHandler : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(ProjectHomeButtonHandler);

public:
    static constexpr float HomeButtonShowDelay = 1.0f;

    // Raised just before going back; a handler may remove itself while it runs.
    Engine::EventSink<> OnWillNavigateToProject() { return m_OnWillNavigateToProject; }
    bool CalledManually = false;
    bool StartHidden = true;

    // The first active home button among the children, found on first use.
    virtual HomeButton* GetHomeButton();

    void InitHomeButton();
    // The button's action: back to the project, only from a content or the error scene while the navigator idles.
    void NavigateToProject();

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Event<> m_OnWillNavigateToProject;

    Engine::Routine InitHomeButtonRoutine();

    Engine::Ref<HomeButton> m_HomeButton;
};

} // namespace PelkApp
