/*
 * Declares an interactive object action that holds two separate lists of behaviours, one to enable
 * and one to disable. The lists are configured through the setters or the type's reflected fields,
 * and either Execute overload is the point where they are put to use.
 */
#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Interactive {

// Enables its listed components, then disables its other listed ones, in list order.
class InteractiveObjectActivateComponents : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    using ComponentList = std::vector<Engine::Ref<Engine::Behaviour>>;

    const ComponentList& EnableComponents() const { return m_EnableComponents; }
    // Replaces the whole list rather than adding to it; a list passed as a temporary is moved in
    // without being copied.
    void SetEnableComponents(ComponentList components) { m_EnableComponents = std::move(components); }
    const ComponentList& DisableComponents() const { return m_DisableComponents; }
    void SetDisableComponents(ComponentList components) { m_DisableComponents = std::move(components); }

    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectActivateComponents);

    ComponentList m_EnableComponents;
    ComponentList m_DisableComponents;
};

} // namespace Aerivo::Interactive
