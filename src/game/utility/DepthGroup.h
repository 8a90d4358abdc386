#pragma once

#include "src/game/utility/IDepthGroupElement.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <optional>
#include <vector>

namespace Aerivo::Utility {

// A stack of objects at evenly spaced depths in front of the group (the camera looks along +z, so nearer is a
// smaller z): each object that joins goes one Spacing in front of the last member, so the newest is frontmost.
class DepthGroup : public Engine::Behaviour {
public:
    // Members become children of the group's transform while they belong to it.
    bool IsElementContainer = false;
    // Re-space the remaining members from the back whenever one leaves.
    bool CompactOnRemove = false;
    // World units between neighbours; 0 stacks them at one depth, a negative value stacks them backwards.
    float Spacing = 0.0f;

    virtual ~DepthGroup() = default;

    // Leaves its former group first (this one included), then goes to the front of this one.
    virtual void AddElement(IDepthGroupElement* element);
    // Nothing for an element that is not a member.
    virtual void RemoveElement(IDepthGroupElement* element);
    // Member k goes to Back - k x Spacing.
    virtual void CompactElements();
    virtual float GetElementDepth(IDepthGroupElement* element);
    // The world z becomes depth, x and y kept.
    virtual void SetElementDepth(IDepthGroupElement* element, float depth);
    virtual void ParentElement(IDepthGroupElement* element);
    virtual void DeparentElement(IDepthGroupElement* element);

    // The members in joining order (destroyed ones left out).
    std::vector<IDepthGroupElement*> Elements();
    // The group's world z.
    float Back();
    // Where the next member goes: Back when empty, else the last member's depth - Spacing.
    float Front();
    IDepthGroupElement* LastElement();
    Engine::Transform* Transform();

private:
    ENGINE_TYPE_ACCESS(DepthGroup);

    std::vector<Engine::Ref<IDepthGroupElement>>& ElementList();

    std::optional<std::vector<Engine::Ref<IDepthGroupElement>>> m_Elements;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Utility
