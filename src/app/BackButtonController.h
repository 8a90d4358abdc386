#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkApp {

// Answers the phone's back key (Escape on the desktop) once enabled: goes back from a content to the project,
// or sends the app to the background when the project of a single content is showing. One for the whole run.
class BackButtonController : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(BackButtonController);

public:
    static constexpr const char* ObjectName = "BackButtonController";

    // Made when there is no live one, unless the application began to quit.
    static BackButtonController* Instance();
    static bool IsQuitting();

    bool ShouldEnable() const { return m_ShouldEnable; }
    void SetShouldEnable(bool enable) { m_ShouldEnable = enable; }

    // The current activity moves its task to the back.
    static void MoveAppToBackground();

protected:
    void Update() override;
    void OnApplicationQuit() override;

private:
    void OnBackKey();

    bool m_ShouldEnable = false;
};

} // namespace PelkApp
