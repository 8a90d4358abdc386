#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/BlockingObjects.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace Engine {
class Camera;
}

namespace Engine::UI {

class Canvas;
struct PointerEventData;

// Finds the graphics of the canvas on its object (those whose nearest canvas it is) under a pointer:
// raycast targets that are drawn, inside their rectangle, not below a group that lets raycasts through,
// and (ignoreReversedGraphics) facing the camera.
class GraphicRaycaster : public Behaviour {
    ENGINE_TYPE_ACCESS(GraphicRaycaster);

public:
    bool IgnoreReversedGraphics() const { return m_IgnoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool value) { m_IgnoreReversedGraphics = value; }
    BlockingObjects GetBlockingObjects() const { return m_BlockingObjects; }
    void SetBlockingObjects(BlockingObjects value) { m_BlockingObjects = value; }

    Canvas* GetCanvas() const;
    Camera* EventCamera() const;
    // Appends the hits, front first within this canvas.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);

private:
    friend class UISubsystem;
    void OnEngineEnable() override;
    void OnEngineDisable() override;

    bool m_IgnoreReversedGraphics = true;
    bool m_Registered = false;         // in the UI subsystem's list of enabled raycasters
    std::vector<RaycastResult> m_Hits; // scratch kept between raycasts
    BlockingObjects m_BlockingObjects = BlockingObjects::None;
};

} // namespace Engine::UI
