#pragma once

#include "engine/core/Asset.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <vector>

namespace Engine {
class Camera;
class GameObject;
class Material;
} // namespace Engine

namespace Engine::UI {

class Canvas;
class EventSystem;
class Font;
class Graphic;
class GraphicRaycaster;

// The canvases of one engine instance. Before the cameras render (and when an event system reads
// pointers) it updates them: scalers, root placement, layout, rectangles, dirty graphics and the draw
// order. It draws each canvas after the cameras it belongs to (overlays after all of them).
class UISubsystem : public EngineSubsystem {
public:
    static UISubsystem& Current();
    UISubsystem();
    ~UISubsystem() override;

    int Order() const override { return SubsystemOrder::UI; }
    void OnRender() override;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    std::vector<Canvas*> Canvases() const;

    void UpdateCanvases();
    // What one sorting canvas draws, in order (also the order hits are ranked by).
    struct Batch {
        Ref<Canvas> canvas;
        std::vector<Ref<Graphic>> graphics;
    };
    const std::vector<Batch>& Batches() const { return m_Batches; }

    // The material graphics draw with when none is set ("UI/Default").
    const Asset<Material>& DefaultMaterial();
    // DejaVu Sans from the system's fonts; null (logged once) when it is missing.
    Asset<Font> DefaultFont();

    // The first enabled event system is the current one; the others wait.
    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);
    EventSystem* CurrentEventSystem() const;

    // The enabled raycasters (GraphicRaycaster keeps itself listed as it enables and disables), in hierarchy
    // order; the event system raycasts through them without searching the scene.
    void AddRaycaster(GraphicRaycaster* raycaster);
    void RemoveRaycaster(GraphicRaycaster* raycaster);
    const std::vector<Ref<GraphicRaycaster>>& Raycasters();

private:
    void Collect(GameObject* object, size_t batch);
    void StartBatch(Canvas* canvas);
    void DrawForCamera(Camera* camera);
    void DrawOverlays();
    void DrawBatch(const Batch& batch, const Matrix4x4& viewProjection);

    std::vector<Ref<Canvas>> m_Canvases;
    std::vector<Batch> m_Batches;
    std::vector<Ref<EventSystem>> m_EventSystems;
    std::vector<Ref<GraphicRaycaster>> m_Raycasters;
    bool m_RaycastersJoined = false;
    bool m_RaycastersLeft = false;
    uint64_t m_RaycastersOrderVersion = 0;
    Asset<Material> m_DefaultMaterial;
    Asset<Font> m_DefaultFont;
    bool m_FontLookedUp = false;
    ScopedConnection m_PostRender;
    ScopedConnection m_AfterCameras;
    bool m_Updating = false;
    // Scratch kept between updates and draws, so a frame allocates nothing: the root canvases, the graphic lists of
    // the last update's batches, the batches one draw picks.
    std::vector<Ref<Canvas>> m_RootScratch;
    std::vector<std::vector<Ref<Graphic>>> m_SpareGraphics;
    std::vector<const Batch*> m_DrawScratch;
    std::vector<Vector3> m_Positions;
    std::vector<Color> m_Colors;
    std::vector<Vector2> m_Uvs;
};

} // namespace Engine::UI
