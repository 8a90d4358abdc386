#pragma once

#include "src/utils/IDepthGroupElement.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <optional>
#include <vector>

namespace PelkUtils {

// Members at evenly spaced world depths: the first at the group's own z, each later one Spacing nearer
// (lower z) than the one before.
class DepthGroup : public Engine::Behaviour {
public:
    // Members become children of the group's transform while they belong to it.
    bool IsElementContainer = false;
    // Re-space the remaining members after a removal.
    bool CompactOnRemove = false;
    float Spacing = 0.0f;

    Engine::EventSink<DepthGroup*, IDepthGroupElement*> OnAddElement() { return m_OnAddElement; }
    Engine::EventSink<DepthGroup*, IDepthGroupElement*> OnRemoveElement() { return m_OnRemoveElement; }
    Engine::EventSink<DepthGroup*, IDepthGroupElement*> OnSetElementDepth() { return m_OnSetElementDepth; }

    // Leaves its former group first, then joins at Front.
    void AddElement(IDepthGroupElement* element);
    // Non-members are ignored.
    void RemoveElement(IDepthGroupElement* element);
    bool Contains(const IDepthGroupElement* element) const;

    // The group's world z.
    float Back() const;
    // Where the next member goes: Back when empty, else the last member's z minus Spacing.
    float Front() const;
    IDepthGroupElement* LastElement() const;
    // Members in order, first = back.
    std::vector<IDepthGroupElement*> Elements() const;
    Engine::Transform* Transform() const { return GetTransform(); }

    float GetElementDepth(const IDepthGroupElement* element) const;
    // The world z becomes depth (x and y kept).
    void SetElementDepth(IDepthGroupElement* element, float depth);
    void ParentElement(IDepthGroupElement* element);
    void DeparentElement(IDepthGroupElement* element);
    // Member k goes to Back - k x Spacing.
    void CompactElements();

private:
    Engine::Event<DepthGroup*, IDepthGroupElement*> m_OnAddElement;
    Engine::Event<DepthGroup*, IDepthGroupElement*> m_OnRemoveElement;
    Engine::Event<DepthGroup*, IDepthGroupElement*> m_OnSetElementDepth;

    ENGINE_TYPE_ACCESS(DepthGroup);

    std::vector<Engine::Ref<IDepthGroupElement>>& ElementList();

    std::optional<std::vector<Engine::Ref<IDepthGroupElement>>> m_Elements;
};

} // namespace PelkUtils
