#pragma once

#include "src/game/moments/ConfigType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace Aerivo::Moments {

// A part of a photo set whose direct children are alternatives; a moment's view key names it and the value the
// child to show.
class MomentViewContentSet : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(MomentViewContentSet);

public:
    Engine::Transform* Transform();

    // Shows the direct child of that name and hides the others; the shown child, or none (all hidden).
    Engine::Transform* Config_ToggleObject(const std::string& objectName);
    void Config_ChangeAnimationFrame(const std::string&) {}
    void Config_ChangeColor(const std::string&) {}
    // Toggles by the value when the set toggles; otherwise none and no change.
    Engine::Transform* ApplyMomentInfo(const std::string& value);

    std::string Name = "MomentViewerPropertyName";
    Moments::ConfigType ConfigType = Moments::ConfigType::ToggleObject;

private:
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Moments
