#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace PelkUI {

// Fits the anchors of a root rectangle of its canvas to the screen's safe area, once, when it starts; later
// changes of the safe area are not followed. Offsets are left as they are.
class SafeAreaCanvasResizer : public Engine::Behaviour {
public:
    // The canvas on this object or the nearest above it; null (logged) when there is none.
    Engine::UI::Canvas* Canvas() const;
    Engine::UI::RectTransform* RootRectTransform() const { return m_RootRectTransform.Get(); }
    void SetRootRectTransform(Engine::UI::RectTransform* root) { m_RootRectTransform = root; }

    // Nothing without a root or a canvas.
    void ResizeRootToSafeArea();

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(SafeAreaCanvasResizer);

    Engine::Ref<Engine::UI::RectTransform> m_RootRectTransform;
    mutable Engine::Ref<Engine::UI::Canvas> m_Canvas;
};

} // namespace PelkUI
