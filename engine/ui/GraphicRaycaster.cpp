/*
 * Turns a pointer position into a sorted list of the graphics hit on one canvas. Enabling adds the
 * component to the UISubsystem and disabling removes it. Raycast walks the batches the subsystem
 * holds, so a graphic in no batch cannot be hit; it filters by canvas, hit test, facing and
 * distance, gathers hits in m_Hits, sorts them and appends them to the caller's list.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISubsystem.h"

#include <algorithm>
#include <limits>

namespace Engine::UI {

void GraphicRaycaster::OnEngineEnable() {
    UISubsystem::Current().AddRaycaster(this);
}

void GraphicRaycaster::OnEngineDisable() {
    // Looked up with a null check, unlike in OnEngineEnable, so disabling still works when the
    // runtime has no UISubsystem.
    if (auto* ui = Runtime::Current().FindSubsystem<UISubsystem>()) ui->RemoveRaycaster(this);
}

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetGameObject()->GetComponent<Canvas>();
}

Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    Camera* camera = EventCamera();
    // Only an overlay canvas can be tested without a camera.
    if (canvas->EffectiveRenderMode() != CanvasRenderMode::ScreenSpaceOverlay && !camera) return;
    if (camera && !camera->PixelRect().Contains(eventData.position)) return;
    const Vector3 forward = camera ? camera->GetTransform()->Forward() : Vector3(0.0f, 0.0f, 1.0f);
    // Without a camera the ray starts at the pointer at z -1000 and runs along +z, so the distance
    // is the hit's z + 1000: a graphic at z 0 gets 1000.
    const Vector3 eye =
        camera ? camera->GetTransform()->Position() : Vector3(eventData.position.x, eventData.position.y, -1000.0f);
    const float cameraDepth = camera ? camera->Depth() : std::numeric_limits<float>::max();
    std::vector<RaycastResult>& hits = m_Hits;
    // Clearing keeps the vector's capacity, so repeated raycasts seldom allocate.
    hits.clear();
    for (const UISubsystem::Batch& batch : UISubsystem::Current().Batches()) {
        // Only the batches of this canvas or of a canvas above it hold its graphics.
        const Canvas* batchCanvas = batch.canvas.Get();
        if (!batchCanvas || !canvas->GetTransform()->IsChildOf(batchCanvas->GetTransform())) continue;
        for (const auto& ref : batch.graphics) {
            Graphic* graphic = ref.Get();
            // A batch can also hold graphics of other canvases; comparing the nearest canvas keeps
            // those out of this raycaster's results.
            if (!graphic || graphic->GetCanvas() != canvas) continue;
            if (!graphic->Raycast(eventData.position, camera)) continue;
            // The dot product is 1 when both face the same way, 0 edge-on and -1 when turned
            // round; edge-on graphics are dropped as well.
            if (m_IgnoreReversedGraphics && Vector3::Dot(forward, graphic->GetTransform()->Forward()) <= 0.0f) continue;
            RectTransform* rect = graphic->GetRectTransform();
            const auto world =
                RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, eventData.position, camera);
            if (!world) continue;
            const float distance = Vector3::Dot(*world - eye, forward);
            if (camera && distance < 0.0f) continue; // behind the camera
            RaycastResult hit;
            hit.gameObject = graphic->GetGameObject();
            hit.module = this;
            hit.distance = distance;
            hit.cameraDepth = cameraDepth;
            // The order comes from the canvas of the batch, which may be one above this
            // raycaster's own.
            hit.sortingOrder = batch.canvas ? batch.canvas->SortingOrder() : 0;
            hit.depth = graphic->Depth();
            hit.worldPosition = *world;
            hit.screenPosition = eventData.position;
            hits.push_back(hit);
        }
    }
    // Higher sorting order first, then greater depth: (order 0, depth 7), (1, 2), (0, 9) becomes
    // (1, 2), (0, 9), (0, 7). Full ties keep their batch order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    // Only this canvas's hits are sorted; results already in the list stay in front, untouched.
    results.insert(results.end(), hits.begin(), hits.end());
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::BlockingObjects, "Engine.UI.GraphicRaycaster.BlockingObjects") {
    type.Value("None", Self::None).Value("TwoD", Self::TwoD).Value("ThreeD", Self::ThreeD).Value("All", Self::All);
}

ENGINE_TYPE(Engine::UI::GraphicRaycaster, "Engine.UI.GraphicRaycaster") {
    type.Base<Engine::Behaviour>()
        .Field("m_IgnoreReversedGraphics", &Self::m_IgnoreReversedGraphics)
        .Field("m_BlockingObjects", &Self::m_BlockingObjects);
}
