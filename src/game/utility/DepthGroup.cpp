/*
 * Keeps an ordered list of members and derives their world depths from it: a newcomer goes in
 * front of the last member, and compacting lays the whole list out again from the group's own z.
 * The list is reached only through ElementList, which drops destroyed members first. Joining and
 * leaving also set the element's own group pointer, so pointer and list change together, and a
 * move between groups goes through the former group's RemoveElement.
 */
#include "src/game/utility/DepthGroup.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Utility::DepthGroup, "Aerivo.Utility.DepthGroup") {
    type.Base<Engine::Behaviour>()
        .Field("IsElementContainer", &Self::IsElementContainer)
        .Field("CompactOnRemove", &Self::CompactOnRemove)
        .Field("Spacing", &Self::Spacing)
        .Method("CompactElements", &Self::CompactElements);
}

namespace Aerivo::Utility {

std::vector<Engine::Ref<IDepthGroupElement>>& DepthGroup::ElementList() {
    if (!m_Elements) m_Elements.emplace();
    // A member destroyed while in the group leaves no gap in the order.
    std::erase_if(*m_Elements, [](const Engine::Ref<IDepthGroupElement>& element) { return !element; });
    return *m_Elements;
}

std::vector<IDepthGroupElement*> DepthGroup::Elements() {
    std::vector<IDepthGroupElement*> elements;
    for (const auto& element : ElementList())
        elements.push_back(element.Get());
    return elements;
}

void DepthGroup::AddElement(IDepthGroupElement* element) {
    if (!element) return;
    if (Aerivo::Utility::DepthGroup* previous = element->DepthGroup()) previous->RemoveElement(element);
    // Front has to be read before the element enters the list, or it would be measured against
    // itself. With the last member at 6 and a Spacing of 2, the newcomer goes to 4.
    SetElementDepth(element, Front());
    ParentElement(element);
    ElementList().emplace_back(element);
    element->SetDepthGroup(this);
}

void DepthGroup::RemoveElement(IDepthGroupElement* element) {
    auto& list = ElementList();
    const auto found = std::find_if(list.begin(), list.end(),
                                    [element](const Engine::Ref<IDepthGroupElement>& e) { return e.Get() == element; });
    if (!element || found == list.end()) return;
    DeparentElement(element);
    list.erase(found);
    element->SetDepthGroup(nullptr);
    // Runs after the erase so that the leaver takes up no slot: with depths 10, 8 and 6, removing
    // the middle member leaves 10 and 6, which compacting turns into 10 and 8.
    if (CompactOnRemove) CompactElements();
}

void DepthGroup::CompactElements() {
    float depth = Back();
    for (IDepthGroupElement* element : Elements()) {
        SetElementDepth(element, depth);
        depth -= Spacing;
    }
}

float DepthGroup::GetElementDepth(IDepthGroupElement* element) {
    return element->Transform()->Position().z;
}

void DepthGroup::SetElementDepth(IDepthGroupElement* element, float depth) {
    Engine::Transform* transform = element->Transform();
    Engine::Vector3 position = transform->Position();
    position.z = depth;
    transform->SetPosition(position);
}

void DepthGroup::ParentElement(IDepthGroupElement* element) {
    if (IsElementContainer) element->Transform()->SetParent(Transform(), true);
}

void DepthGroup::DeparentElement(IDepthGroupElement* element) {
    Engine::Transform* transform = element->Transform();
    // The element moves up to the group's own parent with its world pose kept. One that has since
    // been parented elsewhere is left where it is.
    if (IsElementContainer && transform->Parent() == Transform()) transform->SetParent(Transform()->Parent(), true);
}

float DepthGroup::Back() {
    return Transform()->Position().z;
}

float DepthGroup::Front() {
    IDepthGroupElement* last = LastElement();
    // Measured from the last member's present depth, not from the member count, so a gap left by
    // an earlier removal is not filled.
    return last ? GetElementDepth(last) - Spacing : Back();
}

IDepthGroupElement* DepthGroup::LastElement() {
    auto& list = ElementList();
    return list.empty() ? nullptr : list.back().Get();
}

Engine::Transform* DepthGroup::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

} // namespace Aerivo::Utility
