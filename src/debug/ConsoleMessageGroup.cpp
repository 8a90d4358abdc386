/*
 * Keeps the group's list of weak contexts and prunes it during lookups.
 */
#include "src/debug/ConsoleMessageGroup.h"

namespace PelkDebug {

void ConsoleMessageGroup::AddContext(Engine::Object* context) {
    m_Contexts.emplace_back(context);
}

bool ConsoleMessageGroup::IncludesContext(const Engine::Object* context) {
    bool found = false;
    // Backwards, so an erase shifts only entries already visited; a match does not end the loop,
    // so the pruning completes.
    for (size_t i = m_Contexts.size(); i-- > 0;) {
        Engine::Object* held = m_Contexts[i].Get();
        if (!held) {
            m_Contexts.erase(m_Contexts.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (held == context) found = true;
    }
    return found && context;
}

} // namespace PelkDebug
