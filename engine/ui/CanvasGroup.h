#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine::UI {

// Opacity and input of a subtree. Groups multiply their alpha and combine their flags with the groups
// above them, up to and including the first one that ignores its parents. A disabled group counts as
// absent.
class CanvasGroup : public Behaviour {
    ENGINE_TYPE_ACCESS(CanvasGroup);

public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_IgnoreParentGroups = value; }

    // What the groups on and above the object give it.
    static float AlphaFor(const GameObject* object);
    static bool InteractableFor(const GameObject* object);
    static bool BlocksRaycastsFor(const GameObject* object);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace Engine::UI
