/*
 * Shows the child object that a moment's view value names. ApplyMomentInfo tests the config type
 * before toggling, while MomentView::SetupViewer makes that test itself and calls
 * Config_ToggleObject directly.
 */
#include "src/game/moments/MomentViewContentSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentViewContentSet, "Aerivo.Moments.MomentViewContentSet") {
    type.Base<Engine::Behaviour>().Field("Name", &Self::Name).Field("ConfigType", &Self::ConfigType);
}

namespace Aerivo::Moments {

Engine::Transform* MomentViewContentSet::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Transform* MomentViewContentSet::Config_ToggleObject(const std::string& objectName) {
    Engine::Transform* shown = nullptr;
    Engine::Transform* own = Transform();
    for (int i = 0; i < own->ChildCount(); ++i) {
        Engine::Transform* child = own->GetChild(i);
        const bool match = child->GetGameObject()->Name() == objectName;
        child->GetGameObject()->SetActive(match);
        // Children that share the name are all shown, but the first is returned: for Oak, Pine,
        // Oak and the value Oak, children 0 and 2 are active and child 0 is the result.
        if (match && !shown) shown = child;
    }
    return shown;
}

Engine::Transform* MomentViewContentSet::ApplyMomentInfo(const std::string& value) {
    return ConfigType == Moments::ConfigType::ToggleObject ? Config_ToggleObject(value) : nullptr;
}

} // namespace Aerivo::Moments
