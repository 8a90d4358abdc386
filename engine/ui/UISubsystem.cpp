/*
 * Keeps the registered canvases, event systems and raycasters, and turns the canvases into draw
 * batches. UpdateCanvases scales and places the root canvases, rebuilds layout, syncs transforms
 * and then collects the graphics into m_Batches in hierarchy order. The render events later draw
 * from those batches: camera and world-space canvases per camera, overlays after the cameras.
 * Drawing reads what the last update left, so a graphic enabled since then appears only after the
 * next one.
 */
#include "engine/ui/UISubsystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScopeExit.h"
#include "engine/core/StableSortSmall.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

// A parent is synced before its children.
void SyncTree(GameObject* object) {
    if (auto* rect = object->GetComponent<RectTransform>()) rect->SyncPlacement();
    for (Transform* child : object->GetTransform()->Children())
        SyncTree(child->GetGameObject());
}

// Only an enabled canvas that overrides sorting gets a batch of its own; the graphics under any
// other nested canvas stay in the batch of the canvas above.
bool StartsBatch(const GameObject* object) {
    for (Canvas* canvas : object->GetComponents<Canvas>())
        if (canvas->IsActiveAndEnabled() && canvas->OverrideSorting()) return true;
    return false;
}

} // namespace

UISubsystem& UISubsystem::Current() {
    return Runtime::Current().GetSubsystem<UISubsystem>();
}

UISubsystem::UISubsystem() {
    RenderSubsystem& render = RenderSubsystem::Current();
    m_PostRender = render.PostRenderEvent().Add([this](Camera* camera) { DrawForCamera(camera); });
    m_AfterCameras = render.AfterCamerasEvent().Add([this] { DrawOverlays(); });
}

UISubsystem::~UISubsystem() = default;

void UISubsystem::AddCanvas(Canvas* canvas) {
    // Adding a canvas twice has no effect, so its graphics are not collected twice.
    for (const auto& ref : m_Canvases)
        if (ref.Get() == canvas) return;
    m_Canvases.emplace_back(canvas);
}

void UISubsystem::RemoveCanvas(Canvas* canvas) {
    // Also sweeps out references whose canvas is gone.
    std::erase_if(m_Canvases, [canvas](const Ref<Canvas>& ref) { return !ref || ref.Get() == canvas; });
}

std::vector<Canvas*> UISubsystem::Canvases() const {
    std::vector<Canvas*> canvases;
    for (const auto& ref : m_Canvases)
        if (Canvas* canvas = ref.Get(); canvas && canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
    return canvases;
}

const Asset<Material>& UISubsystem::DefaultMaterial() {
    if (!m_DefaultMaterial) m_DefaultMaterial = Material::Create("UI/Default");
    return m_DefaultMaterial;
}

Asset<Font> UISubsystem::DefaultFont() {
    // The flag records the attempt, not the result, so a failed lookup is not repeated on each
    // call.
    if (!m_FontLookedUp) {
        m_FontLookedUp = true;
        m_DefaultFont = Font::LoadDefault();
    }
    return m_DefaultFont;
}

void UISubsystem::AddEventSystem(EventSystem* system) {
    for (const auto& ref : m_EventSystems)
        if (ref.Get() == system) return;
    m_EventSystems.emplace_back(system);
}

void UISubsystem::RemoveEventSystem(EventSystem* system) {
    std::erase_if(m_EventSystems, [system](const Ref<EventSystem>& ref) { return !ref || ref.Get() == system; });
}

void UISubsystem::AddRaycaster(GraphicRaycaster* raycaster) {
    // Joining and leaving only set flags; the list itself is brought up to date by the next call
    // to Raycasters.
    if (raycaster->m_Registered) return;
    raycaster->m_Registered = true;
    m_RaycastersJoined = true;
}

void UISubsystem::RemoveRaycaster(GraphicRaycaster* raycaster) {
    if (!raycaster->m_Registered) return;
    raycaster->m_Registered = false;
    m_RaycastersLeft = true;
}

// Returns the registered raycasters in scene order. The reference is to a member that a later call
// may refill, so it should not be held across calls.
const std::vector<Ref<GraphicRaycaster>>& UISubsystem::Raycasters() {
    const uint64_t version = Runtime::Current().HierarchyOrderVersion();
    if (m_RaycastersJoined || version != m_RaycastersOrderVersion) {
        // As for renderers: hierarchy order is read from the scene only when a raycaster joined or objects moved.
        m_Raycasters.clear();
        for (GraphicRaycaster* raycaster : Object::FindObjectsOfType<GraphicRaycaster>())
            if (raycaster->m_Registered) m_Raycasters.emplace_back(raycaster);
        // The full rebuild takes only registered raycasters, so it settles pending departures as
        // well.
        m_RaycastersJoined = m_RaycastersLeft = false;
        m_RaycastersOrderVersion = version;
    } else if (m_RaycastersLeft) {
        // Erasing keeps the order of the rest, so a departure alone needs no search of the scene.
        std::erase_if(m_Raycasters, [](const Ref<GraphicRaycaster>& ref) { return !ref || !ref->m_Registered; });
        m_RaycastersLeft = false;
    }
    return m_Raycasters;
}

// The first enabled one in order of registration, or null.
EventSystem* UISubsystem::CurrentEventSystem() const {
    for (const auto& ref : m_EventSystems)
        if (EventSystem* system = ref.Get(); system && system->IsActiveAndEnabled()) return system;
    return nullptr;
}

void UISubsystem::OnRender() {
    UpdateCanvases();
}

void UISubsystem::UpdateCanvases() {
    if (m_Updating) return; // a callback of the update asked for another one
    m_Updating = true;
    // Held as Ref and tested again in each pass, so a canvas that goes away during the update is
    // skipped.
    std::vector<Ref<Canvas>>& roots = m_RootScratch;
    roots.clear();
    for (const auto& ref : m_Canvases)
        if (Canvas* canvas = ref.Get(); canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            roots.emplace_back(canvas);
    for (auto& ref : roots) {
        if (!ref) continue;
        // The steps build on each other: scale before root placement, placement before layout,
        // layout before the sync, and all of it before the graphics are collected and built.
        if (auto* scaler = ref->GetGameObject()->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
            scaler->Handle();
        ref->UpdateRootPlacement();
    }
    for (auto& ref : roots)
        if (ref) LayoutRebuilder::RebuildTree(ref->GetGameObject());
    for (auto& ref : roots)
        if (ref) SyncTree(ref->GetGameObject());

    // Graphics of the last update lose their depth and canvas first, so one that is not collected
    // again does not keep an old place.
    for (Batch& batch : m_Batches) {
        for (auto& graphic : batch.graphics)
            if (graphic) {
                graphic->m_Depth = -1;
                graphic->m_DrawCanvas = nullptr;
            }
        batch.graphics.clear();
        // The emptied vectors keep their capacity and are handed out again by StartBatch.
        m_SpareGraphics.push_back(std::move(batch.graphics));
    }
    m_Batches.clear();
    for (auto& ref : roots) {
        if (!ref) continue;
        StartBatch(ref.Get());
        Collect(ref->GetGameObject(), m_Batches.size() - 1);
    }
    // A glyph atlas that grew while later texts were built moved the glyphs of earlier ones.
    for (int pass = 0; pass < 2; ++pass)
        for (Batch& batch : m_Batches)
            for (auto& graphic : batch.graphics)
                if (graphic) graphic->RebuildIfNeeded();
    m_Updating = false;
}

// Appends a batch, which can move the others in memory; callers therefore hold an index into
// m_Batches, not a reference.
void UISubsystem::StartBatch(Canvas* canvas) {
    std::vector<Ref<Graphic>> graphics;
    if (!m_SpareGraphics.empty()) {
        graphics = std::move(m_SpareGraphics.back());
        m_SpareGraphics.pop_back();
    }
    m_Batches.push_back({canvas, std::move(graphics)});
}

// Visits an object's own graphics, then its children in order, so children are drawn over their
// parent and later siblings over earlier ones.
void UISubsystem::Collect(GameObject* object, size_t batch) {
    for (size_t i = 0; i < object->Components().size(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(object->Components()[i].get());
        if (!graphic || !graphic->IsActiveAndEnabled()) continue;
        graphic->m_DrawCanvas = m_Batches[batch].canvas.Get();
        // The position in its batch: the third graphic collected gets 2. Depths start at 0 in each
        // batch, so they compare only within one.
        graphic->m_Depth = static_cast<int>(m_Batches[batch].graphics.size());
        m_Batches[batch].graphics.emplace_back(graphic);
        graphic->RebuildIfNeeded();
    }
    for (Transform* child : object->GetTransform()->Children()) {
        GameObject* childObject = child->GetGameObject();
        // Leaves out the whole subtree.
        if (!childObject->ActiveInHierarchy()) continue;
        size_t target = batch;
        if (StartsBatch(childObject)) {
            StartBatch(childObject->GetComponent<Canvas>());
            // Applies to this child's subtree only; the siblings after it go on in the parent's
            // batch.
            target = m_Batches.size() - 1;
        }
        Collect(childObject, target);
    }
}

void UISubsystem::DrawForCamera(Camera* camera) {
    // Taken out while drawing: a draw may render another camera, which picks its own.
    std::vector<const Batch*> batches;
    batches.swap(m_DrawScratch);
    batches.clear();
    // Hands the vector back on every way out, including the early return, so its capacity is
    // reused.
    const ScopeExit giveBack([&] {
        batches.clear();
        batches.swap(m_DrawScratch);
    });
    // The list holds pointers into m_Batches, so the batches must not be rebuilt while it is in
    // use.
    for (const Batch& batch : m_Batches) {
        const Canvas* canvas = batch.canvas.Get();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        // A camera canvas is drawn only by its own camera, a world-space one by each camera whose
        // mask has the bit of its layer: layer 3 needs bit 3. Overlay canvases match neither and
        // wait for DrawOverlays.
        const CanvasRenderMode mode = canvas->EffectiveRenderMode();
        if (mode == CanvasRenderMode::ScreenSpaceCamera && canvas->WorldCamera() == camera)
            batches.push_back(&batch);
        else if (mode == CanvasRenderMode::WorldSpace &&
                 ((camera->CullingMask() >> canvas->GetGameObject()->Layer()) & 1u))
            batches.push_back(&batch);
    }
    if (batches.empty()) return;
    const Matrix4x4 view = camera->WorldToCameraMatrix();
    // The camera looks along negative z in view space, so the negated z is the distance in front
    // of it.
    auto depthOf = [&view](const Batch* b) { return -view.MultiplyPoint3x4(b->canvas->GetTransform()->Position()).z; };
    // Lower sorting orders go first; within one order the farther canvas goes first, so nearer
    // ones cover it. Full ties keep the order of collection.
    StableSortSmall(batches.begin(), batches.end(), [&](const Batch* a, const Batch* b) {
        if (a->canvas->SortingOrder() != b->canvas->SortingOrder())
            return a->canvas->SortingOrder() < b->canvas->SortingOrder();
        return depthOf(a) > depthOf(b);
    });
    const Matrix4x4 viewProjection = camera->ProjectionMatrix() * view;
    for (const Batch* batch : batches)
        DrawBatch(*batch, viewProjection);
}

void UISubsystem::DrawOverlays() {
    std::vector<const Batch*> batches;
    batches.swap(m_DrawScratch);
    batches.clear();
    const ScopeExit giveBack([&] {
        batches.clear();
        batches.swap(m_DrawScratch);
    });
    for (const Batch& batch : m_Batches) {
        const Canvas* canvas = batch.canvas.Get();
        if (canvas && canvas->IsActiveAndEnabled() &&
            canvas->EffectiveRenderMode() == CanvasRenderMode::ScreenSpaceOverlay)
            batches.push_back(&batch);
    }
    if (batches.empty()) return;
    // Overlays have no distance to compare, so equal orders stay in order of collection and a
    // nested batch comes after its root's.
    StableSortSmall(batches.begin(), batches.end(), [](const Batch* a, const Batch* b) {
        return a->canvas->SortingOrder() < b->canvas->SortingOrder();
    });
    int width = 0, height = 0;
    RenderSubsystem::Current().ActiveTargetSize(width, height);
    // Maps one canvas unit to one pixel with the origin at the lower left: on an 800 x 600 target,
    // (800, 600) is the top right corner. The wide depth range keeps elements moved or turned
    // along z from being cut off.
    const Matrix4x4 projection =
        Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -100000.0f, 100000.0f);
    for (const Batch* batch : batches)
        DrawBatch(*batch, projection);
}

// Draws the graphics one by one in collected order. The canvas must still exist, which both
// callers check when they choose their batches.
void UISubsystem::DrawBatch(const Batch& batch, const Matrix4x4& viewProjection) {
    RenderSubsystem& render = RenderSubsystem::Current();
    const Canvas* canvas = batch.canvas.Get();
    // Whole numbers are whole pixels only in the overlay projection, so snapping is limited to
    // that mode.
    const bool snap = canvas->PixelPerfect() && canvas->EffectiveRenderMode() == CanvasRenderMode::ScreenSpaceOverlay;
    for (const auto& ref : batch.graphics) {
        Graphic* graphic = ref.Get();
        if (!graphic || !graphic->IsActiveAndEnabled() || graphic->Indices().empty()) continue;
        Color tint = graphic->CanvasRendererColor();
        // Group alpha multiplies the graphic's own: 0.8 under a group of 0.5 gives 0.4. At 0 the
        // draw is skipped, as for the graphic of a toggle that is off.
        tint.a *= CanvasGroup::AlphaFor(graphic->GetGameObject());
        if (tint.a <= 0.0f) continue;
        const auto& vertices = graphic->Vertices();
        const Matrix4x4 model = graphic->GetTransform()->LocalToWorldMatrix();
        // These buffers are members reused from one graphic to the next, so they are resized to
        // match the vertex count each time.
        m_Positions.resize(vertices.size());
        m_Colors.resize(vertices.size());
        m_Uvs.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            // Vertices are moved to world space here, so the draw call needs only the
            // view-projection matrix, and snapping sees final positions.
            Vector3 p = model.MultiplyPoint3x4(vertices[i].position);
            if (snap) p = Vector3(std::round(p.x), std::round(p.y), p.z);
            m_Positions[i] = p;
            m_Colors[i] = static_cast<Color>(vertices[i].color) * tint;
            m_Uvs[i] = vertices[i].uv0;
        }
        const Asset<Material> material = graphic->GetMaterial();
        render.DrawTriangles(m_Positions.data(), m_Positions.size(), m_Colors.data(), m_Uvs.data(),
                             graphic->Indices().data(), graphic->Indices().size(), viewProjection, *material,
                             graphic->MainTexture());
    }
}

} // namespace Engine::UI
