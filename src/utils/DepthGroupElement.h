/*
 * Holds the reference to an element's group and hands out the transform that the group moves.
 */
#pragma once

#include "src/utils/IDepthGroupElement.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkUtils {

// The plain depth-group member component.
class DepthGroupElement : public Engine::Behaviour, public IDepthGroupElement {
public:
    PelkUtils::DepthGroup* GetDepthGroup() const override { return m_DepthGroup.Get(); }
    // Only stores the reference; DepthGroup::AddElement does the listing and placing.
    void SetDepthGroup(PelkUtils::DepthGroup* group) override { m_DepthGroup = group; }
    // The qualified call is needed, as an unqualified one would call itself forever.
    Engine::Transform* GetTransform() const override { return Engine::Component::GetTransform(); }

private:
    ENGINE_TYPE_ACCESS(DepthGroupElement);

    Engine::Ref<PelkUtils::DepthGroup> m_DepthGroup;
};

} // namespace PelkUtils
