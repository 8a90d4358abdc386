/*
 * Runs one full layout pass over a tree of objects. PreOrder flattens the active tree into a list
 * with parents ahead of their children; Inputs walks that list backwards and Controllers walks it
 * forwards, which gives both orders from one traversal. Each component call goes through Guarded,
 * so one that throws does not stop the rest.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"

#include <vector>

namespace Engine::UI {

namespace {

// Components that are not behaviours cannot be disabled, so they always take part.
bool Takes(const Component* component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(component);
    return !behaviour || behaviour->IsActiveAndEnabled();
}

// An inactive object ends the descent, so its whole subtree is left out.
void PreOrder(GameObject* object, std::vector<GameObject*>& out) {
    if (!object->ActiveInHierarchy()) return;
    out.push_back(object);
    for (Transform* child : object->GetTransform()->Children())
        PreOrder(child->GetGameObject(), out);
}

template <class Call> void Guarded(Component* component, Call&& call) {
    try {
        call();
    } catch (...) {
        Log::Exception(std::current_exception(), component);
    }
}

void Inputs(const std::vector<GameObject*>& objects, bool horizontal) {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        for (const auto& component : (*it)->Components())
            if (auto* element = dynamic_cast<ILayoutElement*>(component.get()); element && Takes(component.get()))
                Guarded(component.get(), [&] {
                    if (horizontal)
                        element->CalculateLayoutInputHorizontal();
                    else
                        element->CalculateLayoutInputVertical();
                });
}

void Controllers(const std::vector<GameObject*>& objects, bool horizontal) {
    for (GameObject* object : objects)
        for (bool self : {true, false})
            for (const auto& component : object->Components()) {
                auto* controller = dynamic_cast<ILayoutController*>(component.get());
                if (!controller || controller->ControlsSelf() != self || !Takes(component.get())) continue;
                Guarded(component.get(), [&] {
                    if (horizontal)
                        controller->SetLayoutHorizontal();
                    else
                        controller->SetLayoutVertical();
                });
            }
}

} // namespace

void LayoutRebuilder::RebuildTree(GameObject* root) {
    if (!root) return;
    // The list's storage is kept for the next rebuild (a rebuild inside this one makes its own).
    static std::vector<GameObject*> s_Spare;
    // The spare list is taken out by swapping, so a nested rebuild finds an empty one and cannot
    // overwrite the objects being walked here.
    std::vector<GameObject*> objects;
    objects.swap(s_Spare);
    objects.clear();
    PreOrder(root, objects);
    Inputs(objects, true);
    Controllers(objects, true);
    // Vertical input waits until the widths are set, because a height may depend on the width, as
    // with wrapped text.
    Inputs(objects, false);
    Controllers(objects, false);
    objects.clear();
    objects.swap(s_Spare);
}

} // namespace Engine::UI
