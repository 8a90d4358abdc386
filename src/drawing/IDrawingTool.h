#pragma once

namespace PelkTouch {
class Touch;
} // namespace PelkTouch

namespace PelkDrawing {

class DrawingSurface;

// What a drawing controller hands its touches and renders to.
class IDrawingTool {
public:
    virtual ~IDrawingTool() = default;
    // Draws what is new into the surface's picture.
    virtual void OnRender(DrawingSurface& surface) = 0;
    virtual bool OnTouchBegan(DrawingSurface& surface, PelkTouch::Touch& touch) = 0;
    virtual void OnTouchMoved(DrawingSurface& surface, PelkTouch::Touch& touch) = 0;
    virtual void OnTouchEnded(DrawingSurface& surface, PelkTouch::Touch& touch) = 0;
    virtual void OnTouchCancelled(DrawingSurface& surface, PelkTouch::Touch& touch) = 0;
};

} // namespace PelkDrawing
