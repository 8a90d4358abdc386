/*
 * Turns the depth events of a DepthGroup into touch priorities. The subscription lasts from
 * OnEnable to OnDisable, and each event leads from the element to its touch area and on to a
 * priority taken from the element's place in the group. OnEnable itself sets no priority, so an
 * area keeps its old one until the group next reports its element.
 */
#include "src/app/DepthGroupTouchAreaPrioritizer.h"

#include "src/touch/TouchArea.h"
#include "src/utils/DepthGroup.h"

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(PelkApp::DepthGroupTouchAreaPrioritizer, "PelkApp.DepthGroupTouchAreaPrioritizer") {
    type.Base<Engine::Behaviour>().Field("BasePriority", &Self::BasePriority);
}

namespace PelkApp {

PelkUtils::DepthGroup* DepthGroupTouchAreaPrioritizer::GetDepthGroup() {
    if (!m_DepthGroup) m_DepthGroup = GetComponent<PelkUtils::DepthGroup>();
    return m_DepthGroup.Get();
}

void DepthGroupTouchAreaPrioritizer::OnEnable() {
    if (PelkUtils::DepthGroup* group = GetDepthGroup())
        group->OnSetElementDepth().Add(this, &DepthGroupTouchAreaPrioritizer::OnSetElementDepth);
}

void DepthGroupTouchAreaPrioritizer::OnDisable() {
    if (PelkUtils::DepthGroup* group = GetDepthGroup())
        group->OnSetElementDepth().Remove(this, &DepthGroupTouchAreaPrioritizer::OnSetElementDepth);
}

void DepthGroupTouchAreaPrioritizer::OnSetElementDepth(PelkUtils::DepthGroup* group,
                                                       PelkUtils::IDepthGroupElement* element) {
    // A null element and one that is not a Component both come out null here and are skipped.
    auto* component = dynamic_cast<Engine::Component*>(element);
    if (!group || !component) return;
    auto* touchArea = component->GetComponent<PelkTouch::TouchArea>();
    if (!touchArea) return;
    const std::vector<PelkUtils::IDepthGroupElement*> elements = group->Elements();
    const auto found = std::find(elements.begin(), elements.end(), element);
    if (found == elements.end()) return;
    // The index counts from 0: the third element with BasePriority 10 gets priority 12.
    touchArea->SetPriority(static_cast<int>(found - elements.begin()) + BasePriority);
}

} // namespace PelkApp
