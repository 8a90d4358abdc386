#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkUtils {
class DepthGroup;
class IDepthGroupElement;
} // namespace PelkUtils

namespace PelkApp {

// Keeps the touch priorities of a depth group's members in their depth order: whenever the group sets a
// member's depth, the member's touch area gets the member's index in the group plus BasePriority.
class DepthGroupTouchAreaPrioritizer : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(DepthGroupTouchAreaPrioritizer);

public:
    int BasePriority = 0;

    // The depth group on its own object, found on first use.
    PelkUtils::DepthGroup* GetDepthGroup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSetElementDepth(PelkUtils::DepthGroup* group, PelkUtils::IDepthGroupElement* element);

    Engine::Ref<PelkUtils::DepthGroup> m_DepthGroup;
};

} // namespace PelkApp
