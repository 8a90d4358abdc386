/*
 * Switches two lists of components on a start, one on and one off. It does not toggle, so a
 * repeated start sets the same states again.
 */
#include "src/game/interactive/InteractiveObjectActivateComponents.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectActivateComponents,
            "Aerivo.Interactive.InteractiveObjectActivateComponents") {
    type.Base<Engine::Behaviour>()
        .Field("m_EnableComponents", &Self::m_EnableComponents)
        .Field("m_DisableComponents", &Self::m_DisableComponents);
}

namespace Aerivo::Interactive {

void InteractiveObjectActivateComponents::Execute() {
    for (const Engine::Ref<Engine::Behaviour>& component : m_EnableComponents)
        if (component) component->SetEnabled(true);
    // Runs after the enabling loop, so a component found in both lists ends up disabled. Empty
    // entries are skipped in both.
    for (const Engine::Ref<Engine::Behaviour>& component : m_DisableComponents)
        if (component) component->SetEnabled(false);
}

void InteractiveObjectActivateComponents::Execute(Flying::PlaneController*) {
    Execute();
}

} // namespace Aerivo::Interactive
