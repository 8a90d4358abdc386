/*
 * Converts the screen's safe area into anchor fractions of the canvas and sets them on the root
 * rectangle. Start runs this once, and ResizeRootToSafeArea can be called again to apply a changed
 * area.
 */
#include "src/ui/SafeAreaCanvasResizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/input/Screen.h"

ENGINE_TYPE(PelkUI::SafeAreaCanvasResizer, "PelkUI.SafeAreaCanvasResizer") {
    type.Base<Engine::Behaviour>()
        .Field("m_RootRectTransform", &Self::m_RootRectTransform)
        .Field("m_Canvas", &Self::m_Canvas)
        .Method("ResizeRootToSafeArea", &Self::ResizeRootToSafeArea);
}

namespace PelkUI {

Engine::UI::Canvas* SafeAreaCanvasResizer::Canvas() const {
    // A canvas that was assigned or found earlier is reused; a failed search is repeated, and
    // logged, at the next call.
    if (!m_Canvas) {
        m_Canvas = GetComponent<Engine::UI::Canvas>();
        if (!m_Canvas) m_Canvas = GetGameObject()->GetComponentInParent<Engine::UI::Canvas>();
        if (!m_Canvas) Engine::Log::Error("Failed to find Canvas that was attached or attached to the parent.", this);
    }
    return m_Canvas.Get();
}

void SafeAreaCanvasResizer::Start() {
    ResizeRootToSafeArea();
}

void SafeAreaCanvasResizer::ResizeRootToSafeArea() {
    Engine::UI::RectTransform* root = m_RootRectTransform.Get();
    if (!root) return;
    const Engine::UI::Canvas* canvas = Canvas();
    if (!canvas) return;
    const Engine::Rect safe = Engine::Screen::SafeArea();
    const Engine::Rect pixels = canvas->PixelRect();
    // Both sides are divisors below, so the anchors stay untouched when either is not positive.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        Engine::Log::Error("SafeAreaCanvasResizer: the canvas covers no pixels", this);
        return;
    }
    // On a 1000 × 2000 canvas, a safe area at (0, 100) of size 1000 × 1800 gives a minimum of (0,
    // 0.05) and a maximum of (1, 0.95).
    root->SetAnchorMin({safe.x / pixels.width, safe.y / pixels.height});
    root->SetAnchorMax({(safe.x + safe.width) / pixels.width, (safe.y + safe.height) / pixels.height});
}

} // namespace PelkUI
