/*
 * Answers what opacity and input flags a game object gets from the canvas groups on it and on its
 * ancestors. One upward walk feeds three folds: alpha is multiplied, while the two flags are
 * combined with a logical and. Nothing is cached, so a query repeats the walk and sees the current
 * hierarchy.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

namespace Engine::UI {

namespace {

// Visits the enabled groups from the object up, stopping after one that ignores its parents.
template <class Visit> void ForGroups(const GameObject* object, Visit&& visit) {
    for (Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : t->GetGameObject()->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            visit(*group);
            // The flag is only collected here, so sibling groups on the same object still count
            // before the walk ends.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    m_Alpha = Mathf::Clamp01(alpha);
}

// Starts from 1, which is also the result for a null object; groups of 0.5 and 0.8 give 0.4.
float CanvasGroup::AlphaFor(const GameObject* object) {
    float alpha = 1.0f;
    ForGroups(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::InteractableFor(const GameObject* object) {
    bool interactable = true;
    ForGroups(object, [&](const CanvasGroup& g) { interactable = interactable && g.Interactable(); });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* object) {
    bool blocks = true;
    ForGroups(object, [&](const CanvasGroup& g) { blocks = blocks && g.BlocksRaycasts(); });
    return blocks;
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::CanvasGroup, "Engine.UI.CanvasGroup") {
    type.Base<Engine::Behaviour>()
        .Field("m_Alpha", &Self::m_Alpha)
        .Field("m_Interactable", &Self::m_Interactable)
        .Field("m_BlocksRaycasts", &Self::m_BlocksRaycasts)
        .Field("m_IgnoreParentGroups", &Self::m_IgnoreParentGroups);
}
