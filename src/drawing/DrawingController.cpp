/*
 * Routes touches from the dispatcher to a drawing tool and decides when that tool renders. A touch
 * that may draw joins a list of shared pointers, and from then on its moves and its end go to the
 * tool together with the surface. The list also drives the events: its first entry raises the
 * began event, and a touch ending with the list empty raises the ended event. Rendering is hooked
 * to the cameras or to a frame routine while the controller is enabled, or left to calls of
 * Render.
 */
#include "src/drawing/DrawingController.h"

#include "src/drawing/DrawingSurface.h"
#include "src/drawing/IDrawingTool.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/routine/EndOfFrame.h"

#include <algorithm>

ENGINE_TYPE(PelkDrawing::DrawingController, "PelkDrawing.DrawingController") {
    type.Base<Engine::Behaviour>()
        .Field("m_Priority", &Self::m_Priority)
        .Field("m_RenderMode", &Self::m_RenderMode)
        .Field("m_SwallowTouches", &Self::m_SwallowTouches)
        .Field("m_Surface", &Self::m_Surface)
        .Field("m_Tool", &Self::m_Tool)
        .Method("Render", &Self::Render);
}

namespace PelkDrawing {

namespace {
constexpr const char* RenderRoutineName = "render after frame";
} // namespace

// The event handlers are left out as well, so listeners of the original do not hear the copy. The
// cached transform is not taken over either, since it belongs to the original's object; the copy
// looks up its own.
DrawingController::DrawingController(const DrawingController& other)
    : Engine::Behaviour(other), PelkTouch::ISingleTouchObserver(other),
      IsAllowedToDrawWithTouch(other.IsAllowedToDrawWithTouch), m_Priority(other.m_Priority),
      m_RenderMode(other.m_RenderMode), m_SwallowTouches(other.m_SwallowTouches), m_Surface(other.m_Surface),
      m_Tool(other.m_Tool) {}

DrawingSurface* DrawingController::Surface() {
    // The search is repeated at each call while the reference is empty, so a surface added later
    // is still found.
    if (!m_Surface) m_Surface = GetComponentInChildren<DrawingSurface>();
    return m_Surface.Get();
}

IDrawingTool* DrawingController::Tool() {
    if (!m_Tool) m_Tool = GetComponentInChildren<IDrawingTool>();
    return m_Tool.Get();
}

Engine::Transform* DrawingController::CachedTransform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void DrawingController::SetPriority(int priority) {
    m_Priority = priority;
    // While the controller is inactive this does nothing, and the new value is used when OnEnable
    // registers.
    Register();
}

void DrawingController::SetSwallowTouches(bool swallow) {
    m_SwallowTouches = swallow;
    Register();
}

void DrawingController::SetRenderMode(DrawingControllerRenderMode mode) {
    if (mode == m_RenderMode) return;
    // The old hook goes before the mode changes, or the camera callback and the frame routine
    // could both render.
    Unhook();
    m_RenderMode = mode;
    Hook();
}

void DrawingController::Render() {
    DrawingSurface* surface = Surface();
    IDrawingTool* tool = Tool();
    if (surface && tool) tool->OnRender(*surface);
}

bool DrawingController::IsDrawing(const PelkTouch::Touch& touch) const {
    // Touches are compared by address, so two touches at the same position stay distinct.
    return std::any_of(m_Touches.begin(), m_Touches.end(),
                       [&](const auto& drawing) { return drawing.get() == &touch; });
}

bool DrawingController::OnTouchBegan(PelkTouch::Touch& touch) {
    // A start takes the same path as a move, so a touch refused now can still begin drawing at a
    // later move.
    OnTouchMoved(touch);
    return true;
}

void DrawingController::OnTouchMoved(PelkTouch::Touch& touch) {
    DrawingSurface* surface = Surface();
    IDrawingTool* tool = Tool();
    if (IsDrawing(touch)) {
        if (surface && tool) tool->OnTouchMoved(*surface, touch);
        return;
    }
    if (IsAllowedToDrawWithTouch && !IsAllowedToDrawWithTouch(touch)) return;
    if (!surface || !tool) return;
    // The shared pointer keeps the touch alive while it draws. It is added before the event, so
    // handlers already see it in Touches(); a second finger makes the size 2 and raises nothing.
    m_Touches.push_back(touch.shared_from_this());
    if (m_Touches.size() == 1) m_DrawingBegan.Raise(this);
    // The began handler may have taken the surface or tool away.
    surface = Surface();
    tool = Tool();
    if (surface && tool) tool->OnTouchBegan(*surface, touch);
}

void DrawingController::OnTouchEnded(PelkTouch::Touch& touch) {
    if (IsDrawing(touch)) {
        DrawingSurface* surface = Surface();
        IDrawingTool* tool = Tool();
        // The tool hears of the end first, while the touch is still in Touches().
        if (surface && tool) tool->OnTouchEnded(*surface, touch);
        std::erase_if(m_Touches, [&](const auto& drawing) { return drawing.get() == &touch; });
    }
    // Any claimed touch that ends with nothing left drawing ends the drawing, one that never drew included.
    if (m_Touches.empty()) m_DrawingEnded.Raise(this);
}

void DrawingController::OnTouchCancelled(PelkTouch::Touch& touch) {
    // A cancelled touch finishes its stroke like an ended one: the tool receives OnTouchEnded
    // here.
    OnTouchEnded(touch);
}

void DrawingController::Register() {
    if (!IsActiveAndEnabled()) return;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->Add(static_cast<PelkTouch::ISingleTouchObserver*>(this), m_Priority, m_SwallowTouches);
}

void DrawingController::Hook() {
    if (!IsActiveAndEnabled()) return;
    if (m_RenderMode == DrawingControllerRenderMode::AfterRender)
        Engine::Camera::PostRender().Add(this, &DrawingController::OnCameraRendered);
    else if (m_RenderMode == DrawingControllerRenderMode::AfterFrame)
        StartRoutine(RenderAfterEachFrame(), RenderRoutineName);
}

void DrawingController::Unhook() {
    // Both hooks are removed whatever the mode is, so callers need not know which one was set.
    Engine::Camera::PostRender().RemoveAll(this);
    StopRoutine(RenderRoutineName);
}

void DrawingController::OnCameraRendered(Engine::Camera*) {
    Render();
}

Engine::Routine DrawingController::RenderAfterEachFrame() {
    // The loop has no exit of its own; Unhook stops the routine by its name.
    while (true) {
        co_await Engine::EndOfFrame();
        Render();
    }
}

void DrawingController::OnEnable() {
    Register();
    Hook();
}

void DrawingController::OnDisable() {
    // OnTouchEnded erases from m_Touches, so the loop walks a copy, which also keeps each touch
    // alive during its call. With two touches, ending the first leaves one drawing, and only the
    // second raises the ended event.
    const std::vector<PelkTouch::TouchPtr> drawing = m_Touches;
    for (const PelkTouch::TouchPtr& touch : drawing)
        OnTouchEnded(*touch);
    // The tool draws what the ended strokes left at its next render, once the controller is enabled again.
    Unhook();
    // Asking for the dispatcher here would create one while scenes are torn down.
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing())
        dispatcher->Remove(static_cast<PelkTouch::ISingleTouchObserver*>(this));
}

} // namespace PelkDrawing
