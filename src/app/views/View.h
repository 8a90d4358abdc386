#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Transform;
}

namespace Engine::UI {
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace Engine::UI

namespace PelkApp {

// A full-screen UI panel shown over a scene. Its canvas group carries the panel's opacity; the canvas,
// group and transform are looked up on first use and then kept. Subclasses give the appear and disappear
// routines (usually transitions of TransitionUtil) and their own repaint.
class View : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(View);

public:
    // The nearest canvas on the view's object or above it (inactive ones included).
    Engine::UI::Canvas* Canvas();
    // The canvas group on the view's own object.
    Engine::UI::CanvasGroup* Group();
    Engine::Transform* Transform();
    // The view's rectangle transform, when it has one.
    Engine::UI::RectTransform* RectTransform();

    // The base routines end at their first step.
    virtual Engine::Routine Appear(bool animated);
    virtual Engine::Routine Disappear(bool animated);
    virtual void Repaint();

    // Japanese and Chinese read badly in synthesised bold or italic: when the first supported language of
    // the current locale is one of them, every text under the view is set to the normal style.
    void ApplyFontStyleFix();

private:
    Engine::Ref<Engine::UI::Canvas> m_Canvas;
    Engine::Ref<Engine::UI::CanvasGroup> m_Group;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace PelkApp
