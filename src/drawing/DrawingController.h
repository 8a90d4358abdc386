#pragma once

#include "src/drawing/DrawingControllerRenderMode.h"
#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/Touch.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <functional>
#include <vector>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace PelkDrawing {

class DrawingSurface;
class IDrawingTool;

// Takes touches from the touch dispatcher (it claims every touch offered to it) and hands those that may
// draw to its tool, which draws into its surface; both are found on this object or below it. While enabled
// it is registered with the dispatcher; disabling it ends every stroke first.
class DrawingController : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
public:
    DrawingController() = default;
    // A copy has the settings but none of the touches, which go on drawing with the original.
    DrawingController(const DrawingController& other);

    // Raised when the first drawing touch starts.
    Engine::EventSink<DrawingController*> DrawingBegan() { return m_DrawingBegan; }
    // Raised when a drawing touch ends and no drawing touch remains.
    Engine::EventSink<DrawingController*> DrawingEnded() { return m_DrawingEnded; }
    // When set, a touch may start drawing only while this answers true (asked again at each of its moves).
    std::function<bool(const PelkTouch::Touch&)> IsAllowedToDrawWithTouch;

    int Priority() const { return m_Priority; }
    DrawingControllerRenderMode RenderMode() const { return m_RenderMode; }
    bool SwallowTouches() const { return m_SwallowTouches; }
    // Set up in code rather than by a scene file; each applies at once (registering or hooking again).
    void SetPriority(int priority);
    void SetRenderMode(DrawingControllerRenderMode mode);
    void SetSwallowTouches(bool swallow);
    DrawingSurface* Surface();
    IDrawingTool* Tool();
    void SetTool(IDrawingTool* tool) { m_Tool = tool; }
    // The touches drawing now, in the order they started.
    const std::vector<PelkTouch::TouchPtr>& Touches() const { return m_Touches; }
    Engine::Transform* CachedTransform();

    // The tool draws what is new; nothing without a surface and a tool.
    void Render();

    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch& touch) override;
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch& touch) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(DrawingController);

    bool IsDrawing(const PelkTouch::Touch& touch) const;
    void Register();
    void Hook();
    void Unhook();
    void OnCameraRendered(Engine::Camera* camera);
    Engine::Routine RenderAfterEachFrame();

    Engine::Event<DrawingController*> m_DrawingBegan;
    Engine::Event<DrawingController*> m_DrawingEnded;
    int m_Priority = 0;
    DrawingControllerRenderMode m_RenderMode = DrawingControllerRenderMode::AfterRender;
    bool m_SwallowTouches = true;
    Engine::Ref<DrawingSurface> m_Surface;
    Engine::Ref<IDrawingTool> m_Tool;
    std::vector<PelkTouch::TouchPtr> m_Touches;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace PelkDrawing
