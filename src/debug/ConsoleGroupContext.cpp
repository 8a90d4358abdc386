/*
 * Creates the group's context object lazily: Get asks the developer menu for one whenever its
 * reference reads as empty, so a lost object is replaced.
 */
#include "src/debug/ConsoleGroupContext.h"

#include "src/debug/DevUI.h"

#include "engine/core/GameObject.h"

namespace PelkDebug {

Engine::GameObject* ConsoleGroupContext::Get() {
    if (!m_Context) m_Context = DevUI::Instance()->AddConsoleMessageGroup(m_GroupName, 0);
    return m_Context.Get();
}

void ConsoleGroupContext::InitHidden() {
    Get()->SetHideFlags(Engine::HideFlags::HideAndDontSave | Engine::HideFlags::DontUnloadUnusedAsset);
}

} // namespace PelkDebug
