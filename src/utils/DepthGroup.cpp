/*
 * Keeps an ordered list of members and assigns their world z from their place in it. AddElement
 * detaches the element from its former group, lists it, places it at Front and parents it, while
 * RemoveElement undoes this and may close the gap. Depth changes made here go through
 * SetElementDepth, so its event is raised for joins and for compaction alike.
 */
#include "src/utils/DepthGroup.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(PelkUtils::DepthGroup, "PelkUtils.DepthGroup") {
    type.Base<Engine::Behaviour>()
        .Field("IsElementContainer", &Self::IsElementContainer)
        .Field("CompactOnRemove", &Self::CompactOnRemove)
        .Field("Spacing", &Self::Spacing)
        .Method("CompactElements", &Self::CompactElements);
}

namespace PelkUtils {

// The list is created on first use; the const readers treat a missing list as empty.
std::vector<Engine::Ref<IDepthGroupElement>>& DepthGroup::ElementList() {
    if (!m_Elements) m_Elements.emplace();
    return *m_Elements;
}

std::vector<IDepthGroupElement*> DepthGroup::Elements() const {
    std::vector<IDepthGroupElement*> elements;
    if (!m_Elements) return elements;
    for (const auto& element : *m_Elements) {
        // References that are empty are skipped in the result but stay in the list, so positions
        // here can differ from those in m_Elements.
        if (element) elements.push_back(element.Get());
    }
    return elements;
}

bool DepthGroup::Contains(const IDepthGroupElement* element) const {
    if (!element || !m_Elements) return false;
    return std::any_of(m_Elements->begin(), m_Elements->end(),
                       [element](const Engine::Ref<IDepthGroupElement>& e) { return e.Get() == element; });
}

void DepthGroup::AddElement(IDepthGroupElement* element) {
    if (!element) {
        Engine::Log::Error("DepthGroup::AddElement needs an element", this);
        return;
    }
    // The former group may be this one, so adding a present member again moves it to the front.
    if (DepthGroup* previous = element->GetDepthGroup()) previous->RemoveElement(element);
    // Read before the element is listed, or the element would count as the last member and be
    // placed relative to its own z. With Back 10, Spacing 2 and members at 10 and 8, this gives 6.
    const float front = Front();
    ElementList().emplace_back(element);
    element->SetDepthGroup(this);
    SetElementDepth(element, front);
    ParentElement(element);
    // Raised last, after the depth event, when the element is already listed, placed and parented.
    m_OnAddElement.Raise(this, element);
}

void DepthGroup::RemoveElement(IDepthGroupElement* element) {
    if (!Contains(element)) return;
    DeparentElement(element);
    auto& list = ElementList();
    list.erase(std::find_if(list.begin(), list.end(),
                            [element](const Engine::Ref<IDepthGroupElement>& e) { return e.Get() == element; }));
    element->SetDepthGroup(nullptr);
    // With members at 10, 8 and 6, removing the middle one leaves 10 and 6; compacting with
    // Spacing 2 makes that 10 and 8.
    if (CompactOnRemove) CompactElements();
    m_OnRemoveElement.Raise(this, element);
}

float DepthGroup::Back() const {
    return GetTransform()->Position().z;
}

float DepthGroup::Front() const {
    IDepthGroupElement* last = LastElement();
    return last ? GetElementDepth(last) - Spacing : Back();
}

IDepthGroupElement* DepthGroup::LastElement() const {
    const std::vector<IDepthGroupElement*> elements = Elements();
    return elements.empty() ? nullptr : elements.back();
}

float DepthGroup::GetElementDepth(const IDepthGroupElement* element) const {
    return element->GetTransform()->Position().z;
}

void DepthGroup::SetElementDepth(IDepthGroupElement* element, float depth) {
    Engine::Transform* transform = element->GetTransform();
    Engine::Vector3 position = transform->Position();
    position.z = depth;
    transform->SetPosition(position);
    m_OnSetElementDepth.Raise(this, element);
}

void DepthGroup::ParentElement(IDepthGroupElement* element) {
    Engine::Transform* transform = element->GetTransform();
    // Without the container option the element is given its present parent again, so it stays
    // where it is in the hierarchy.
    transform->SetParent(IsElementContainer ? GetTransform() : transform->Parent(), true);
}

void DepthGroup::DeparentElement(IDepthGroupElement* element) {
    Engine::Transform* transform = element->GetTransform();
    // An element that was moved under another parent meanwhile is left there.
    if (IsElementContainer && transform->Parent() == GetTransform())
        transform->SetParent(GetTransform()->Parent(), true);
}

void DepthGroup::CompactElements() {
    // Works on a copied list, so event handlers that add or remove members do not disturb the
    // loop.
    const std::vector<IDepthGroupElement*> elements = Elements();
    for (size_t k = 0; k < elements.size(); ++k)
        SetElementDepth(elements[k], Back() - static_cast<float>(k) * Spacing);
}

} // namespace PelkUtils
