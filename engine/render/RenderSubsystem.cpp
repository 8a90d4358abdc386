/*
 * Renders each frame by running the enabled cameras in depth order; each culls, sorts and projects
 * renderers and queued meshes on the CPU and hands screen-space triangles to the RenderDevice.
 * OnRender drives this through RenderCamera, and most geometry ends in Project. m_Active is the
 * wanted target, and BindActive brings the device in line with it before drawing. Component
 * callbacks run in between and may destroy objects or render again, so objects are held through
 * Refs and checked again afterwards. OnEndOfFrame then empties the mesh queue and drops expired
 * lines and old temporaries.
 */
#include "engine/render/RenderSubsystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScopeExit.h"
#include "engine/core/StableSortSmall.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CustomDrawRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Outcodes of a clip-space point: outside each of the six planes, and "must be clipped" for points
// behind the eye or so far outside that the device would drop the triangle.
enum : uint8_t { Left = 1, Right = 2, Bottom = 4, Top = 8, Near = 16, Far = 32, Guard = 64 };
// If all corners of a triangle or box share one of these bits, the whole shape lies beyond that
// plane and can be skipped.
constexpr uint8_t Outside = Left | Right | Bottom | Top | Near | Far;
// Only these two force a cut on the CPU. A triangle that merely crosses the left or top edge goes
// to the device whole.
constexpr uint8_t NeedsClip = Near | Guard;
constexpr float GuardBand = 64.0f; // in units of w: a few hundred thousand pixels at most
// The smallest w that is divided by, which keeps 1 / w at about 100000 or less.
constexpr float MinW = 1e-5f;

// A point is inside when x, y and z each lie between -w and w. For (3, 0, 0) with w = 2 only Right
// is set, as 3 is far below the guard limit of 128. With a negative w both sides of an axis can be
// set: x = 0, w = -1 gives Left and Right.
uint8_t Outcode(const Vector4& c) {
    uint8_t code = 0;
    if (c.x < -c.w) code |= Left;
    if (c.x > c.w) code |= Right;
    if (c.y < -c.w) code |= Bottom;
    if (c.y > c.w) code |= Top;
    if (c.z < -c.w) code |= Near;
    if (c.z > c.w) code |= Far;
    const float g = GuardBand * c.w;
    if (c.w <= MinW || c.x > g || c.x < -g || c.y > g || c.y < -g) code |= Guard;
    return code;
}

// The device decides pixel coverage on truncated coordinates: 3.9999 would take the row above 4. Positions
// go to a 1/16 pixel grid first, so rounding noise of the matrices cannot move an edge.
float Snap(float pixel) {
    // 3.9999 * 16 is 63.9984, which rounds to 64 and comes back as exactly 4.
    return std::round(pixel * 16.0f) * (1.0f / 16.0f);
}

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(Mathf::Clamp01(value) * 255.0f + 0.5f);
}

// A corner before the division by w. Colour and uv are carried along so that a corner made by a
// cut gets values interpolated in clip space, where they are linear.
struct ClipVertex {
    Vector4 c;
    Color color;
    Vector2 uv;
};

// All fields move by the same unclamped t; ClipPolygon passes values between 0 and 1.
ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    return {Vector4(a.c.x + (b.c.x - a.c.x) * t, a.c.y + (b.c.y - a.c.y) * t, a.c.z + (b.c.z - a.c.z) * t,
                    a.c.w + (b.c.w - a.c.w) * t),
            Color::LerpUnclamped(a.color, b.color, t), Vector2::LerpUnclamped(a.uv, b.uv, t)};
}

// Sutherland-Hodgman against the planes that matter for drawing: in front of the eye and inside the
// guard band. The x/y planes of the view itself are left to the device's own clipping.
int ClipPolygon(ClipVertex* poly, int count, ClipVertex* scratch) {
    // A signed measure of how far a point is inside a plane: zero or more is kept. Index 0 is the
    // near plane, 1 the smallest w, and 2 to 5 the four sides of the guard band.
    auto plane = [](int index, const Vector4& c) {
        switch (index) {
            case 0:
                return c.z + c.w;
            case 1:
                return c.w - MinW;
            case 2:
                return GuardBand * c.w - c.x;
            case 3:
                return GuardBand * c.w + c.x;
            case 4:
                return GuardBand * c.w - c.y;
            default:
                return GuardBand * c.w + c.y;
        }
    };
    // The two buffers swap roles after every plane, so each pass reads what the pass before it
    // wrote. Both need room for the grown polygon.
    ClipVertex* in = poly;
    ClipVertex* out = scratch;
    for (int p = 0; p < 6 && count > 0; ++p) {
        int n = 0;
        for (int i = 0; i < count; ++i) {
            const ClipVertex& a = in[i];
            const ClipVertex& b = in[(i + 1) % count];
            const float da = plane(p, a.c);
            const float db = plane(p, b.c);
            if (da >= 0) out[n++] = a;
            // An edge that crosses the plane gets a new corner at the crossing. With da = 3 and db
            // = -1, t is 3 / 4. The signs differ here, so da - db cannot be zero.
            if ((da >= 0) != (db >= 0)) out[n++] = Lerp(a, b, da / (da - db));
        }
        count = n;
        std::swap(in, out);
    }
    if (in != poly)
        for (int i = 0; i < count; ++i)
            poly[i] = in[i];
    return count;
}

} // namespace

RenderSubsystem& RenderSubsystem::Current() {
    return Runtime::Current().GetSubsystem<RenderSubsystem>();
}

RenderSubsystem::RenderSubsystem() = default;

// The temporaries and the default material are let go while m_Device still exists, and what is
// pending is drawn before the members themselves are destroyed.
RenderSubsystem::~RenderSubsystem() {
    m_Temporaries.clear();
    m_DefaultMaterial.reset();
    if (m_Device) m_Device->Flush();
}

// The device is made at first use. A failure is remembered, so it is not tried and logged again on
// each call until SetDevice supplies a device. Callers must expect null.
RenderDevice* RenderSubsystem::Device() {
    if (!m_Device && !m_DeviceFailed) {
        m_Device = RenderDevice::CreateOffscreen(Screen::Width(), Screen::Height());
        m_DeviceFailed = !m_Device;
    }
    return m_Device.get();
}

// The device held before is destroyed along with its texture copies; textures get new ones when
// they are next drawn.
void RenderSubsystem::SetDevice(std::unique_ptr<RenderDevice> device) {
    m_Device = std::move(device);
    m_DeviceFailed = false;
}

Camera* RenderSubsystem::CurrentCamera() const {
    return m_CurrentCamera.Get();
}

RenderTexture* RenderSubsystem::ActiveTarget() const {
    return m_Active.Get();
}

void RenderSubsystem::SetPassMaterial(Material* material) {
    m_PassMaterial = material;
}

// --- cameras -----------------------------------------------------------------------------------------------

void RenderSubsystem::AddCamera(Camera* camera) {
    // A camera added twice keeps its first place, so it renders once a frame.
    for (auto& ref : m_Cameras)
        if (ref.Get() == camera) return;
    m_Cameras.emplace_back(camera);
}

void RenderSubsystem::RemoveCamera(Camera* camera) {
    // References to cameras that no longer exist are swept out in the same pass.
    std::erase_if(m_Cameras, [camera](const Ref<Camera>& ref) { return !ref || ref.Get() == camera; });
}

// The order is that of registration, not of depth.
std::vector<Camera*> RenderSubsystem::Cameras() const {
    std::vector<Camera*> cameras;
    for (const auto& ref : m_Cameras)
        if (Camera* camera = ref.Get(); camera && camera->IsActiveAndEnabled()) cameras.push_back(camera);
    return cameras;
}

// Calls every active behaviour on the host's object, not just the host. An exception is logged
// against the behaviour that threw it, and the rest are still called.
template <class Call> void RenderSubsystem::SendTo(Behaviour* host, Call&& call) {
    GameObject* object = host->GetGameObject();
    const auto& components = object->Components();
    // The size is read again on each step because a callback may add components.
    for (size_t i = 0; i < components.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
        try {
            call(behaviour);
        } catch (...) {
            Log::Exception(std::current_exception(), behaviour);
        }
    }
}

// Joining only sets flags, and the list is brought up to date when renderers are next collected.
// Many renderers added in one frame therefore cost a single scene search.
void RenderSubsystem::AddRenderer(Renderer* renderer) {
    if (renderer->m_Registered) return;
    renderer->m_Registered = true;
    m_RenderersJoined = true;
}

// Leaving also just sets flags. The entry stays in m_Renderers until the next collection removes
// it.
void RenderSubsystem::RemoveRenderer(Renderer* renderer) {
    if (!renderer->m_Registered) return;
    renderer->m_Registered = false;
    m_RenderersLeft = true;
}

// Three cases: a join or a changed hierarchy rebuilds the list from the scene, departures alone
// are filtered out of it, and otherwise it is used as it is. The output then takes only the
// renderers active now.
void RenderSubsystem::CollectRenderers(std::vector<Ref<Renderer>>& out) {
    const uint64_t version = Runtime::Current().HierarchyOrderVersion();
    if (m_RenderersJoined || version != m_RenderersOrderVersion) {
        // Where a new renderer stands in hierarchy order (or where moved ones stand now) is read from the
        // scene, once; a frame without such a change does not search it.
        m_Renderers.clear();
        for (Renderer* renderer : Object::FindObjectsOfType<Renderer>())
            if (renderer->m_Registered) m_Renderers.emplace_back(renderer);
        // A rebuild skips unregistered renderers, so it settles departures as well and both flags
        // can be cleared.
        m_RenderersJoined = m_RenderersLeft = false;
        m_RenderersOrderVersion = version;
    } else if (m_RenderersLeft) {
        // Removing entries keeps the others in hierarchy order, so no search is needed.
        std::erase_if(m_Renderers, [](const Ref<Renderer>& ref) { return !ref || !ref->m_Registered; });
        m_RenderersLeft = false;
    }
    out.clear();
    // Inactive renderers stay in the kept list, so switching one on again needs no rebuild by
    // itself.
    for (const Ref<Renderer>& ref : m_Renderers)
        if (Renderer* renderer = ref.Get(); renderer && renderer->IsActiveAndEnabled()) out.push_back(ref);
}

void RenderSubsystem::OnRender() {
    RenderDevice* device = Device();
    if (!device) return;
    device->SyncBackBuffer(Screen::Width(), Screen::Height());
    m_Stats = Stats();
    device->ResetDrawCalls();
    std::vector<Camera*>& cameras = m_FrameCameras;
    cameras.clear();
    for (const auto& ref : m_Cameras)
        if (Camera* camera = ref.Get(); camera && camera->IsActiveAndEnabled()) cameras.push_back(camera);
    // Lower depths render first, so a camera with a higher depth draws over them.
    StableSortSmall(cameras.begin(), cameras.end(),
                    [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    // The screen starts black unless the first camera drawing to it clears all of it anyway.
    const Camera* first = nullptr;
    // Cameras with a target texture do not touch the screen, so the first one without decides
    // whether the screen gets covered.
    for (const Camera* camera : cameras)
        if (!camera->TargetTexture()) {
            first = camera;
            break;
        }
    // A first camera on the left half, with rect (0, 0, 0.5, 1), would leave last frame's pixels
    // on the right, so the screen is cleared in that case. The same holds when its flags clear no
    // colour.
    const bool coversScreen =
        first && first->ViewportRect() == Rect(0, 0, 1, 1) &&
        (first->ClearFlags() == CameraClearFlags::SolidColor || first->ClearFlags() == CameraClearFlags::Skybox);
    device->SetTarget(nullptr);
    if (!coversScreen) device->Clear(Color::Black(), 0, 0, device->BackBufferWidth(), device->BackBufferHeight());

    // While this is set, CullRenderers takes the list collected here once for all cameras. A
    // camera rendered at another time collects its own.
    m_InPass = true;
    CollectRenderers(m_PassRenderers);
    // Taken out while the cameras render: a camera's hook may render another camera, which fills its own.
    std::vector<Ref<Camera>> order;
    order.swap(m_FrameCameraRefs);
    order.assign(cameras.begin(), cameras.end());
    // Each camera is checked again, since a hook of an earlier one may have disabled or destroyed
    // it.
    for (auto& ref : order)
        if (Camera* camera = ref.Get(); camera && camera->IsActiveAndEnabled()) RenderCamera(*camera);
    order.clear();
    order.swap(m_FrameCameraRefs);
    m_InPass = false;
    m_PassRenderers.clear();
    // Debug lines come after all cameras, so they lie on top of the finished picture.
    if (m_DrawDebugLines) DrawDebugLines();
    BindActive();
    m_AfterCameras.Raise();

    // Visibility is settled after the last camera: a renderer drawn by any one of them counts as
    // visible.
    UpdateVisibility();
    // The last batch has to reach SDL before the draw calls are read, or it would be missing from
    // the count.
    device->Flush();
    m_Stats.drawCalls = device->DrawCalls();
    // m_Stats is filled while drawing; the copy holds the complete figures of this frame.
    m_LastStats = m_Stats;
    BindActive();
}

// Runs after rendering and clears what was meant for this frame: expired debug lines, the queued
// meshes and temporaries that nobody has asked for lately.
void RenderSubsystem::OnEndOfFrame() {
    const double now = Runtime::Current().GetClock().unscaledTime;
    std::erase_if(m_DebugLines, [now](const DebugLine& line) { return now >= line.expiresAt; });
    // The queue is forgotten; its slots keep their storage for the next frame's draws.
    for (size_t i = 0; i < m_QueuedCount; ++i) {
        // Letting go of the references here allows meshes and materials used only by the queue to
        // be freed.
        m_Queued[i].mesh.reset();
        m_Queued[i].material.reset();
        m_Queued[i].properties.Clear();
    }
    m_QueuedCount = 0;
    const int64_t frame = Runtime::Current().GetClock().frameCount;
    std::erase_if(m_Temporaries, [frame](Temporary& t) {
        // A temporary released in frame 100 can be reused up to frame 115 and is dropped in frame
        // 116, where the difference reaches 16.
        if (t.inUse || frame - t.releasedFrame <= 15) return false;
        t.texture->Release();
        return true;
    });
}

// Compares the renderers visible before with those drawn now and reports only the changes. Both
// lists hold Refs because a callback may destroy a renderer that comes later in them.
void RenderSubsystem::UpdateVisibility() {
    for (auto& ref : m_Visible) {
        Renderer* renderer = ref.Get();
        // A renderer already drawn in this pass stays visible and gets no call.
        if (!renderer || renderer->m_DrawnPass == m_PassId) continue;
        // The flag changes before the callbacks, which may destroy the renderer; it is not touched
        // after them.
        renderer->m_IsVisible = false;
        SendTo(renderer, [](Behaviour* b) { b->OnBecameInvisible(); });
    }
    for (auto& ref : m_DrawnThisPass) {
        Renderer* renderer = ref.Get();
        if (!renderer || renderer->m_IsVisible) continue;
        renderer->m_IsVisible = true;
        SendTo(renderer, [](Behaviour* b) { b->OnBecameVisible(); });
    }
    // The drawn list becomes the visible one for the next comparison, and the old storage is
    // emptied for reuse.
    m_Visible.swap(m_DrawnThisPass);
    m_DrawnThisPass.clear();
    // With a new id, the marks left on renderers stop matching without a visit to each one.
    // Renderers drawn before the next frame's cameras run count towards that frame.
    ++m_PassId;
}

// Binds the camera's target, runs the hooks before rendering, clears, culls, sorts and draws, then
// runs the hooks after it. It may be entered again from a hook, so the caller's state is saved on
// the stack.
void RenderSubsystem::RenderCamera(Camera& camera) {
    RenderDevice* device = Device();
    if (!device) return;
    // A hook may destroy the camera or throw: whatever happens, the camera, target, matrices and clip of the
    // caller come back.
    const Ref<Camera> previousCamera = m_CurrentCamera;
    const Ref<RenderTexture> previousActive = m_Active;
    const Matrix4x4 previousProjection = m_Immediate.projection;
    const Matrix4x4 previousModelview = m_Immediate.modelview;
    // This runs on every way out, exceptions included. BindActive comes last because it reads the
    // m_Active restored just before.
    const ScopeExit restore([&] {
        if (RenderDevice* current = Device()) current->SetClip(0, 0, 0, 0);
        m_CurrentCamera = previousCamera;
        m_Active = previousActive;
        m_Immediate.projection = previousProjection;
        m_Immediate.modelview = previousModelview;
        BindActive();
    });

    // The reference turns null if a hook destroys the camera; the camera parameter must not be
    // used after that.
    const Ref<Camera> alive(&camera);
    m_CurrentCamera = &camera;
    m_Active = camera.TargetTexture().get();
    if (!BindActive()) return;
    // The matrices are taken before the hooks, so a camera moved in OnPreRender is still drawn
    // from its earlier place this time.
    const Matrix4x4 view = camera.WorldToCameraMatrix();
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * view;
    m_Immediate.projection = camera.ProjectionMatrix();
    m_Immediate.modelview = view;
    ++m_Stats.cameras;

    SendTo(&camera, [](Behaviour* b) { b->OnPreRender(); });
    if (alive) m_PreRender.Raise(&camera);
    if (!alive) return;
    // A hook may have left the device on another target.
    BindActive();

    // The order matters: CullRenderers empties m_Entries and fills it, CullQueuedMeshes appends to
    // it, and only then can the list be sorted and drawn.
    const Viewport viewport = BeginView(camera);
    CullRenderers(camera, view, viewProjection);
    CullQueuedMeshes(camera, view, viewProjection);
    SortEntries();
    DrawEntries(alive, view, viewProjection, viewport);

    if (alive) SendTo(&camera, [](Behaviour* b) { b->OnPostRender(); });
    if (alive) m_PostRender.Raise(&camera);
}

RenderSubsystem::Viewport RenderSubsystem::BeginView(const Camera& camera) {
    RenderDevice* device = Device();
    const Viewport viewport = CurrentViewport();
    // Clip and clear need whole pixels. The viewport returned keeps its fractions, which the
    // projection uses.
    const int vx = static_cast<int>(std::lround(viewport.x)), vy = static_cast<int>(std::lround(viewport.y));
    const int vw = static_cast<int>(std::lround(viewport.width)), vh = static_cast<int>(std::lround(viewport.height));
    const bool fullTarget = vx == 0 && vy == 0 && vw == device->TargetWidth() && vh == device->TargetHeight();
    // A width of 0 turns clipping off, so a camera that covers its whole target is drawn without a
    // clip rectangle.
    device->SetClip(vx, vy, fullTarget ? 0 : vw, fullTarget ? 0 : vh);
    // A skybox camera is cleared to its background colour too. With other flags, what the target
    // already holds stays.
    if (camera.ClearFlags() == CameraClearFlags::SolidColor || camera.ClearFlags() == CameraClearFlags::Skybox)
        device->Clear(camera.BackgroundColor(), vx, vy, vw, vh);
    return viewport;
}

// Fills m_Entries with the renderers this camera may see. An entry keeps the renderer's place in
// the list, which later settles ties, and the model matrix, so that it is computed once.
void RenderSubsystem::CullRenderers(const Camera& camera, const Matrix4x4& view, const Matrix4x4& viewProjection) {
    std::vector<Ref<Renderer>> local;
    if (!m_InPass) CollectRenderers(local);
    const std::vector<Ref<Renderer>>& renderers = m_InPass ? m_PassRenderers : local;
    const uint32_t mask = camera.CullingMask();
    m_Entries.clear();
    for (size_t i = 0; i < renderers.size(); ++i) {
        Renderer* renderer = renderers[i].Get();
        if (!renderer || !renderer->IsActiveAndEnabled()) continue;
        // Each bit of the mask admits one layer. A mask of 5 is binary 101 and admits layers 0 and
        // 2, but not 1.
        if (((mask >> renderer->GetGameObject()->Layer()) & 1u) == 0) continue;
        if (const CustomDrawRenderer* custom = renderer->AsCustomDraw()) {
            // Its own world box; without one it is drawn wherever its object is.
            const Bounds box = custom->GetBounds();
            if (custom->HasWorldBounds() && OutsideView(box, viewProjection)) {
                ++m_Stats.renderersCulled;
                continue;
            }
            // The camera looks along negative z in view space, so -center.z is the distance in
            // front of it and grows with depth.
            const Vector3 center = view.MultiplyPoint3x4(box.center);
            m_Entries.push_back(
                {-center.z, renderer->SortingOrder(), static_cast<int>(i), renderer, Matrix4x4::Identity()});
            continue;
        }
        const Mesh* mesh = renderer->RenderMesh();
        // A renderer without triangles is skipped before its matrices are computed, and is not
        // counted as culled.
        if (!mesh || mesh->RenderTriangles().empty()) continue;
        const Matrix4x4 model = renderer->GetTransform()->LocalToWorldMatrix();
        const Bounds box = mesh->GetBounds();
        // The box is in the mesh's own space, so the model matrix goes into the product and no
        // world box has to be built.
        if (OutsideView(box, viewProjection * model)) {
            ++m_Stats.renderersCulled;
            continue;
        }
        const Vector3 center = view.MultiplyPoint3x4(model.MultiplyPoint3x4(box.center));
        m_Entries.push_back({-center.z, renderer->SortingOrder(), static_cast<int>(i), renderer, model});
    }
}

// Graphics::DrawMesh draws of this frame, after the renderers in hierarchy order.
void RenderSubsystem::CullQueuedMeshes(const Camera& camera, const Matrix4x4& view, const Matrix4x4& viewProjection) {
    const uint32_t mask = camera.CullingMask();
    constexpr int after = 1 << 30; // past any renderer's place
    for (size_t q = 0; q < m_QueuedCount; ++q) {
        const QueuedMesh& queued = m_Queued[q];
        // A draw meant for a camera that has since been destroyed yields null here and matches
        // none. That is why "any camera" is a flag of its own and not a null reference.
        if (!queued.anyCamera && queued.camera.Get() != &camera) continue;
        if (((mask >> (queued.layer & 31)) & 1u) == 0 || queued.mesh->RenderTriangles().empty()) continue;
        const Bounds box = queued.mesh->GetBounds();
        if (OutsideView(box, viewProjection * queued.matrix)) continue;
        const Vector3 center = view.MultiplyPoint3x4(queued.matrix.MultiplyPoint3x4(box.center));
        // The entry has no renderer. The last field is its place in the queue, by which
        // DrawEntries tells it from a renderer's entry.
        m_Entries.push_back({-center.z, 0, after + static_cast<int>(q), nullptr, queued.matrix, static_cast<int>(q)});
    }
}

// A cautious test: the box is rejected only if all eight corners lie beyond one same plane. A box
// that misses the view but lies past different planes is kept and drawn for nothing.
bool RenderSubsystem::OutsideView(const Bounds& box, const Matrix4x4& mvp) {
    const Vector3 lo = box.Min(), hi = box.Max();
    uint8_t all = 0xFF;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose high or low on each axis. Corner 5 is binary 101 and
        // takes high x, low y and high z.
        const Vector3 p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
        all &= Outcode(mvp * Vector4(p.x, p.y, p.z, 1.0f));
    }
    // Guard is masked out because it asks for clipping and does not mean that a point is out of
    // view.
    return (all & Outside) != 0;
}

// Drawing far things first lets near ones cover them. Sorting order counts only when depths are
// exactly equal, the higher one landing on top. The places are unique within one camera's list, so
// no two entries tie and an unstable sort gives the same order each time.
void RenderSubsystem::SortEntries() {
    std::sort(m_Entries.begin(), m_Entries.end(), [](const DrawEntry& a, const DrawEntry& b) {
        if (a.depth != b.depth) return a.depth > b.depth; // far first
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.hierarchy < b.hierarchy;
    });
}

void RenderSubsystem::DrawEntries(const Ref<Camera>& alive, const Matrix4x4& view, const Matrix4x4& viewProjection,
                                  const Viewport& viewport) {
    // Callbacks below may change the scene or render another camera (which reuses m_Entries): the entries are
    // taken out and re-checked through refs.
    std::vector<DrawEntry> entries;
    entries.swap(m_Entries);
    std::vector<Ref<Renderer>> refs;
    refs.swap(m_DrawRefs);
    refs.clear();
    for (const auto& entry : entries)
        refs.emplace_back(entry.renderer);
    // The camera is checked at each step because any callback in the loop may destroy it.
    for (size_t i = 0; i < entries.size() && alive; ++i) {
        if (entries[i].queued >= 0) {
            DrawQueuedMesh(static_cast<size_t>(entries[i].queued), viewProjection, viewport);
            continue;
        }
        Renderer* renderer = refs[i].Get();
        if (!renderer) continue;
        SendTo(renderer, [](Behaviour* b) { b->OnWillRenderObject(); });
        // OnWillRenderObject may have destroyed or disabled the renderer, so it is fetched and
        // tested again.
        renderer = refs[i].Get();
        if (!renderer || !renderer->IsActiveAndEnabled()) continue;
        if (CustomDrawRenderer* custom = renderer->AsCustomDraw()) {
            DrawCustomRenderer(*custom, *alive, view);
            // The owner's code may have destroyed the renderer while drawing. Going on would write
            // to it below.
            if (!refs[i]) continue;
        } else if (!DrawMeshRenderer(*renderer, viewProjection * entries[i].model, viewport)) {
            continue;
        }
        ++m_Stats.renderersDrawn;
        // Several cameras may draw the same renderer; the pass id lets it into the list only once.
        if (renderer->m_DrawnPass != m_PassId) {
            renderer->m_DrawnPass = m_PassId;
            m_DrawnThisPass.emplace_back(renderer);
        }
    }
    // The storage goes back for the next camera.
    entries.clear();
    entries.swap(m_Entries);
    refs.clear();
    refs.swap(m_DrawRefs);
}

bool RenderSubsystem::DrawMeshRenderer(Renderer& renderer, const Matrix4x4& mvp, const Viewport& viewport) {
    const Mesh* mesh = renderer.RenderMesh();
    // The mesh was present when culling ran, but a callback since then may have taken it away.
    if (!mesh) return false;
    const Material& material = renderer.m_SharedMaterial ? *renderer.m_SharedMaterial : *DefaultMaterial();
    Style style = StyleOf(material, renderer.HasPropertyBlock() ? &renderer.m_PropertyBlock : nullptr);
    // The renderer's own texture wins over both the material's and the property block's.
    if (const Texture* texture = renderer.RenderTextureOverride()) style.texture = texture;
    const auto& vertices = mesh->RenderVertices();
    const auto& colors = mesh->RenderColors();
    const auto& uv = mesh->RenderUV();
    const auto& triangles = mesh->RenderTriangles();
    BindActive();
    // Colours and uv are passed on only if there is one per vertex. Otherwise Project gets null
    // and uses the style's colour alone, or a default uv.
    Project(vertices.data(), vertices.size(), colors.size() == vertices.size() ? colors.data() : nullptr,
            uv.size() == vertices.size() ? uv.data() : nullptr, triangles.data(), triangles.size(), mvp, style,
            viewport);
    return true;
}

void RenderSubsystem::DrawQueuedMesh(size_t index, const Matrix4x4& viewProjection, const Viewport& viewport) {
    // The queue holds its own references until the frame ends; a callback may have queued more meanwhile.
    const QueuedMesh& queued = m_Queued[index];
    const Material& material = queued.material ? *queued.material : *DefaultMaterial();
    const Mesh& mesh = *queued.mesh;
    const auto& vertices = mesh.RenderVertices();
    const auto& colors = mesh.RenderColors();
    const auto& uv = mesh.RenderUV();
    // The entry drawn before may have run callbacks that moved the device to another target.
    BindActive();
    Project(vertices.data(), vertices.size(), colors.size() == vertices.size() ? colors.data() : nullptr,
            uv.size() == vertices.size() ? uv.data() : nullptr, mesh.RenderTriangles().data(),
            mesh.RenderTriangles().size(), viewProjection * queued.matrix,
            StyleOf(material, queued.properties.IsEmpty() ? nullptr : &queued.properties), viewport);
}

// Runs the owner's drawing code with the camera's matrices loaded, then puts the matrices, the
// stack depth and the target back, whether or not it threw.
void RenderSubsystem::DrawCustomRenderer(CustomDrawRenderer& renderer, Camera& camera, const Matrix4x4& view) {
    // What the owner changes of the GL state stays inside its call: the next draw starts from the camera's.
    const Matrix4x4 projection = camera.ProjectionMatrix();
    const size_t stack = m_Immediate.stack.size();
    const Ref<RenderTexture> active = m_Active;
    // The owner may destroy its renderer during the call, so the log gets it through a reference,
    // which is null in that case.
    const Ref<Renderer> owner(&renderer);
    m_Immediate.projection = projection;
    m_Immediate.modelview = view;
    BindActive();
    try {
        renderer.Draw(CustomDraw(camera, view, projection));
    } catch (...) {
        Log::Exception(std::current_exception(), owner.Get());
    }
    // A mode of 0 or more means that a Begin is still waiting for its End; left open, it would
    // swallow the vertices of the next draw.
    if (m_Immediate.mode >= 0) {
        Log::Error("A custom draw left GL.Begin open; what it began is dropped.");
        m_Immediate.mode = -1;
    }
    // Matrices pushed and not popped are cut off, so the stack does not grow from frame to frame.
    if (m_Immediate.stack.size() > stack) m_Immediate.stack.resize(stack);
    m_Immediate.projection = projection;
    m_Immediate.modelview = view;
    m_Active = active;
    BindActive();
}

// --- targets -------------------------------------------------------------------------------------------------

bool RenderSubsystem::BindActive() {
    RenderDevice* device = Device();
    if (!device) return false;
    RenderTexture* target = m_Active.Get();
    // A target already bound is left alone because SetTarget would break the batch and drop the
    // clip rectangle.
    if (device->Target() == target) return true;
    return device->SetTarget(target);
}

void RenderSubsystem::SetActiveTarget(RenderTexture* texture) {
    m_Active = texture;
    BindActive();
}

// The stack holds references. If the pushed target is destroyed meanwhile, popping it gives null,
// which is the screen.
void RenderSubsystem::PushActiveTarget(RenderTexture* texture) {
    m_ActiveStack.push_back(m_Active);
    SetActiveTarget(texture);
}

void RenderSubsystem::PopActiveTarget() {
    if (m_ActiveStack.empty()) {
        Log::Error("PopActive without a matching PushActive; the active render target stays as it is.");
        return;
    }
    m_Active = m_ActiveStack.back();
    m_ActiveStack.pop_back();
    BindActive();
}

// Takes the size of the active texture, else of the back buffer, else of the screen when there is
// no device, so callers get a size in every case.
void RenderSubsystem::ActiveTargetSize(int& width, int& height) {
    if (RenderTexture* target = m_Active.Get()) {
        width = target->Width();
        height = target->Height();
    } else if (RenderDevice* device = Device()) {
        width = device->BackBufferWidth();
        height = device->BackBufferHeight();
    } else {
        width = Screen::Width();
        height = Screen::Height();
    }
}

// Here y counts from the bottom and the rows in out run from the bottom up, the opposite of the
// device on both counts.
bool RenderSubsystem::ReadActiveTarget(int x, int y, int width, int height, std::vector<Color32>& out) {
    if (!BindActive()) return false;
    int targetWidth = 0, targetHeight = 0;
    ActiveTargetSize(targetWidth, targetHeight);
    std::vector<Color32> rows;
    // With a target 100 high, y = 10 and height = 20, the device reads from row 70 downwards.
    // m_Device can be used directly because BindActive has succeeded.
    if (!m_Device->ReadPixels(x, targetHeight - (y + height), width, height, rows)) return false;
    out.resize(rows.size());
    // Row 0 from the device is the topmost, so it goes to the last row of the output.
    for (int row = 0; row < height; ++row)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(row) * width, width,
                    out.begin() + static_cast<std::ptrdiff_t>(height - 1 - row) * width);
    return true;
}

bool RenderSubsystem::CreateTarget(RenderTexture& texture) {
    RenderDevice* device = Device();
    return device && device->CreateTarget(texture);
}

void RenderSubsystem::ForgetTexture(const Texture& texture) {
    // m_Device is used in place of Device(), so forgetting a texture does not create a device just
    // for that.
    if (m_Device) m_Device->Forget(texture.GetInstanceID());
}

// Hands out a free temporary only when all five properties match exactly; a free 256 by 256
// texture does not serve a request for 128 by 128. A reused one is not cleared, so it still holds
// what was drawn last.
Asset<RenderTexture> RenderSubsystem::GetTemporary(int width, int height, int depth, RenderTextureFormat format,
                                                   int antiAliasing) {
    for (auto& t : m_Temporaries)
        if (!t.inUse && t.texture->Width() == width && t.texture->Height() == height && t.texture->Depth() == depth &&
            t.texture->Format() == format && t.antiAliasing == antiAliasing) {
            t.inUse = true;
            return t.texture;
        }
    auto texture = RenderTexture::Create(width, height, depth, format);
    texture->SetName("TempBuffer");
    texture->SetAntiAliasing(antiAliasing);
    m_Temporaries.push_back({texture, true, 0, antiAliasing});
    return texture;
}

// Nothing is freed here. The texture becomes available again, and the frame is noted so that
// OnEndOfFrame can tell its age.
void RenderSubsystem::ReleaseTemporary(const Asset<RenderTexture>& texture) {
    if (!texture) return;
    for (auto& t : m_Temporaries)
        if (t.texture == texture) {
            t.inUse = false;
            t.releasedFrame = Runtime::Current().GetClock().frameCount;
            return;
        }
    Log::Warning("ReleaseTemporary of a render texture that GetTemporary did not hand out; ignored.", texture.get());
}

Asset<Texture2D> RenderSubsystem::CaptureScreen() {
    RenderDevice* device = Device();
    if (!device) return nullptr;
    const int width = device->BackBufferWidth(), height = device->BackBufferHeight();
    std::vector<Color32> rows;
    // This goes past m_Active, which keeps the caller's choice, so BindActive can return to it.
    device->SetTarget(nullptr);
    const bool ok = device->ReadPixels(0, 0, width, height, rows);
    // The target is put back before the result is tested, so a failed read restores it too.
    BindActive();
    if (!ok) return nullptr;
    auto image = Texture2D::Create(width, height);
    std::vector<Color32> pixels(rows.size());
    // Texture rows run from the bottom up, so the rows read from the top are written in reverse.
    for (int row = 0; row < height; ++row)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(row) * width, width,
                    pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - row) * width);
    image->SetPixels32(pixels);
    image->Apply();
    return image;
}

// --- drawing -------------------------------------------------------------------------------------------------

const Asset<Material>& RenderSubsystem::DefaultMaterial() {
    if (!m_DefaultMaterial) {
        m_DefaultMaterial = Material::Create(Shader::DefaultName);
        m_DefaultMaterial->SetName("Default-VertexColor");
    }
    return m_DefaultMaterial;
}

const Material& RenderSubsystem::PassMaterial() {
    // A pass material destroyed since it was set reads as null, and the default takes over.
    if (Material* material = m_PassMaterial.Get()) return *material;
    return *DefaultMaterial();
}

// Gathers the material's values that Project needs into plain fields. The texture is a bare
// pointer, so the material or block that owns it must live until the draw is recorded.
RenderSubsystem::Style RenderSubsystem::StyleOf(const Material& material, const MaterialPropertyBlock* block) {
    // Every value the block holds overrides the material's.
    const ShaderPropertySet* values = block ? &block->Values() : nullptr;
    auto color = [&](int id) {
        return values ? values->FindColor(id).value_or(material.GetColor(id)) : material.GetColor(id);
    };
    // A vertex-moving value that is not a finite number moves nothing (it would throw the vertices off screen).
    auto number = [&](int id) {
        const float value = values ? values->FindFloat(id).value_or(material.GetFloat(id)) : material.GetFloat(id);
        return std::isfinite(value) ? value : 0.0f;
    };
    Style style;
    // The tint is doubled, so 0.5 is neutral: a colour of 0.8 stays 0.8 with a tint of 0.5 and
    // becomes 0.4 with 0.25.
    style.color = color(Material::ColorId()) * (color(Material::TintColorId()) * 2.0f);
    // The block counts as soon as it has an entry for the texture. If that entry is null, the draw
    // has no texture at all and does not fall back to the material's.
    if (auto texture = values ? values->FindTexture(Material::MainTexId()) : std::nullopt)
        style.texture = texture->get();
    else
        style.texture = material.GetTexture(Material::MainTexId()).get();
    style.blend = material.BlendsByAlpha();
    // The shader's name selects the deformation. Other shaders leave deform at its default, and
    // the values for bending and waves are not read.
    if (material.ShaderName() == Shader::BendName) {
        style.deform = Style::Deform::Bend;
        style.bend = number(Shader::BendId());
    } else if (material.ShaderName() == Shader::WaveName) {
        style.deform = Style::Deform::Wave;
        style.amplitude = number(Shader::AmplitudeId());
        style.wavelength = number(Shader::WavelengthId());
        style.phase = number(Shader::PhaseId());
    }
    return style;
}

Vector3 RenderSubsystem::Deformed(const Style& style, const Vector3& position, const Vector2* uv) {
    switch (style.deform) {
        case Style::Deform::Bend:
            // The angle about z grows with height. With bend = 10, a point at y = 2 turns by 20,
            // while points at y = 0 stay in place.
            return Quaternion::AngleAxis(style.bend * position.y, Vector3(0, 0, 1)) * position;
        case Style::Deform::Wave: {
            // A wavelength of zero or less would divide by zero or have no meaning, so the point
            // stays where it is.
            if (!(style.wavelength > 0)) return position;
            // With amplitude 1, wavelength 4 and phase 0, a point at x = 1 is a quarter wave along
            // and rises by 1. That shift is scaled by uv.y, so the edge at 0 stays fixed; without
            // uv the whole shape moves.
            const float wave =
                style.amplitude * std::sin(2.0f * Mathf::PI * (position.x / style.wavelength + style.phase));
            return position + Vector3(0, wave * (uv ? uv->y : 1.0f), 0);
        }
        case Style::Deform::None:
            break;
    }
    return position;
}

RenderSubsystem::Viewport RenderSubsystem::CurrentViewport() {
    int width = 0, height = 0;
    ActiveTargetSize(width, height);
    // A camera's rect applies to its own target only: drawing pushed into another texture during its render
    // covers that whole texture.
    Camera* camera = m_CurrentCamera.Get();
    if (camera && ActiveTarget() == camera->TargetTexture().get()) {
        const Rect r = camera->PixelRect();
        // The camera's rect counts from the bottom and the device's from the top. On a target 600
        // high, a rect with y = 0 and height 300 starts at 300.
        return {r.x, static_cast<float>(height) - (r.y + r.height), r.width, r.height};
    }
    return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

// Transforms every vertex once, then takes the triangles in turn: rejected, clipped and split, or
// added with shared vertices. Indices must lie below count, since they index the arrays directly.
// Colours and uvs are either null or count long. The target must be bound and the device present
// before the call.
void RenderSubsystem::Project(const Vector3* positions, size_t count, const Color* colors, const Vector2* uvs,
                              const int* indices, size_t indexCount, const Matrix4x4& mvp, const Style& style,
                              const Viewport& viewport) {
    if (count == 0 || indexCount < 3) return;
    m_Clip.resize(count);
    m_Codes.resize(count);
    // Maps an input vertex to its place in the batch; -1 means that it has not been emitted yet.
    m_Remap.assign(count, -1);
    for (size_t i = 0; i < count; ++i) {
        const Vector3 p =
            style.deform == Style::Deform::None ? positions[i] : Deformed(style, positions[i], uvs ? &uvs[i] : nullptr);
        m_Clip[i] = mvp * Vector4(p.x, p.y, p.z, 1.0f);
        m_Codes[i] = Outcode(m_Clip[i]);
    }
    // Content opaque throughout (no texture, the colour and every vertex colour at full alpha) draws with the opaque
    // fill: the same pixels, without paying for blending.
    bool blend = style.blend;
    // The test uses the byte the device will see: an alpha of 0.999 becomes 255 and counts as
    // opaque. The loop stops at the first vertex that needs blending.
    if (blend && !style.texture && ToByte(style.color.a) == 255) {
        blend = false;
        for (size_t i = 0; colors && i < count && !blend; ++i)
            blend = ToByte(colors[i].a * style.color.a) != 255;
    }
    // This may draw the batch before it. From here on nothing else may use the device until the
    // last index is in, as the two references lead into the pending batch.
    RenderDevice::Batch batch = m_Device->BeginBatch(style.texture, blend);
    auto& out = batch.vertices;
    auto& outIndices = batch.indices;
    const float halfWidth = viewport.width * 0.5f, halfHeight = viewport.height * 0.5f;
    // Divides by w, then maps -1..1 to pixels with y turned downwards. In a viewport at 0 with
    // width 800, x = 0.5 lands at 1.5 * 400 = 600. Near-zero or negative w does not get here: such
    // triangles are clipped first.
    auto emit = [&](const Vector4& c, const Color& color, const Vector2& uv) {
        const float inverse = 1.0f / c.w;
        DeviceVertex v;
        v.x = Snap(viewport.x + (c.x * inverse + 1.0f) * halfWidth);
        v.y = Snap(viewport.y + (1.0f - c.y * inverse) * halfHeight);
        v.r = ToByte(color.r);
        v.g = ToByte(color.g);
        v.b = ToByte(color.b);
        v.a = ToByte(color.a);
        v.u = Mathf::Clamp01(uv.x);
        // The device stores rows from the top, so v is turned over to match.
        v.v = 1.0f - Mathf::Clamp01(uv.y);
        out.push_back(v);
        return static_cast<int>(out.size() - 1);
    };
    // Without vertex colours the style's colour stands alone, as if every vertex were white.
    auto colorAt = [&](int i) { return colors ? colors[i] * style.color : style.color; };
    auto uvAt = [&](int i) { return uvs ? uvs[i] : Vector2(); };

    int submitted = 0;
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        const uint8_t a = m_Codes[static_cast<size_t>(i0)], b = m_Codes[static_cast<size_t>(i1)],
                      c = m_Codes[static_cast<size_t>(i2)];
        // All three corners lie beyond one same plane, so nothing of the triangle can show.
        if (a & b & c & Outside) continue;
        // Counted before clipping, so a triangle that is then cut away completely is included.
        ++submitted;
        if ((a | b | c) & NeedsClip) {
            // Each of the six planes adds at most one corner to a convex polygon, so a triangle
            // can grow to 9 and 16 leaves room.
            ClipVertex poly[16], scratch[16];
            const int corners[3] = {i0, i1, i2};
            for (int k = 0; k < 3; ++k)
                poly[k] = {m_Clip[static_cast<size_t>(corners[k])], colorAt(corners[k]), uvAt(corners[k])};
            const int n = ClipPolygon(poly, 3, scratch);
            if (n < 3) continue;
            // The clipped polygon is convex, so a fan around its first corner covers it: five
            // corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4). These corners are new points and
            // stay out of m_Remap.
            const int first = emit(poly[0].c, poly[0].color, poly[0].uv);
            int previous = emit(poly[1].c, poly[1].color, poly[1].uv);
            for (int k = 2; k < n; ++k) {
                const int next = emit(poly[k].c, poly[k].color, poly[k].uv);
                outIndices.push_back(first);
                outIndices.push_back(previous);
                outIndices.push_back(next);
                previous = next;
            }
            continue;
        }
        for (int i : {i0, i1, i2}) {
            // A corner shared by triangles is emitted once and reused by index: two triangles of a
            // quad use six indices but four vertices.
            int& mapped = m_Remap[static_cast<size_t>(i)];
            if (mapped < 0) mapped = emit(m_Clip[static_cast<size_t>(i)], colorAt(i), uvAt(i));
            outIndices.push_back(mapped);
        }
    }
    m_Stats.trianglesSubmitted += submitted;
}

void RenderSubsystem::DrawImmediate(const Vector3* positions, size_t count, const Color* colors, const Vector2* uvs,
                                    const int* indices, size_t indexCount, const Matrix4x4& model) {
    if (!BindActive()) return;
    // Read from the right: the model matrix applies first, then the current modelview, then the
    // projection.
    const Matrix4x4 mvp = m_Immediate.projection * m_Immediate.modelview * model;
    Project(positions, count, colors, uvs, indices, indexCount, mvp, StyleOf(PassMaterial(), nullptr),
            CurrentViewport());
}

// The caller supplies the complete matrix, so the immediate state is not consulted. A null texture
// leaves the material's own in place.
void RenderSubsystem::DrawTriangles(const Vector3* positions, size_t count, const Color* colors, const Vector2* uvs,
                                    const int* indices, size_t indexCount, const Matrix4x4& mvp,
                                    const Material& material, const Texture* texture) {
    if (!BindActive()) return;
    Style style = StyleOf(material, nullptr);
    if (texture) style.texture = texture;
    Project(positions, count, colors, uvs, indices, indexCount, mvp, style, CurrentViewport());
}

// Takes an optional material and property block. A missing material means the default one, and an
// empty block is passed on as none.
void RenderSubsystem::DrawCustom(const Vector3* positions, size_t count, const Color* colors, const Vector2* uvs,
                                 const int* indices, size_t indexCount, const Matrix4x4& mvp, const Material* material,
                                 const MaterialPropertyBlock* properties) {
    if (!BindActive()) return;
    const Style style =
        StyleOf(material ? *material : *DefaultMaterial(), properties && !properties->IsEmpty() ? properties : nullptr);
    Project(positions, count, colors, uvs, indices, indexCount, mvp, style, CurrentViewport());
}

// Turns a strip into separate triangles: 5 points give 0 1 2, 1 2 3 and 2 3 4, and fewer than 3
// give none. The list is kept for the last count asked for, so the reference changes its contents
// when another count is requested.
const std::vector<int>& RenderSubsystem::StripIndices(size_t count) {
    if (count != m_StripVertices) {
        m_StripIndices.clear();
        for (int i = 0; i + 2 < static_cast<int>(count); ++i)
            m_StripIndices.insert(m_StripIndices.end(), {i, i + 1, i + 2});
        m_StripVertices = count;
    }
    return m_StripIndices;
}

// Records a draw for this frame's cameras. The entry shares ownership of mesh and material, so the
// caller may drop them at once. A null material is allowed and becomes the default when drawn.
void RenderSubsystem::QueueMesh(const Asset<Mesh>& mesh, const Matrix4x4& matrix, const Asset<Material>& material,
                                int layer, Camera* camera, const MaterialPropertyBlock* properties) {
    if (!mesh) return;
    // Slots from earlier frames are reused and the list grows only when all are taken. Because a
    // used slot may hold old values, every field is written below.
    if (m_QueuedCount == m_Queued.size()) m_Queued.emplace_back();
    QueuedMesh& entry = m_Queued[m_QueuedCount++];
    entry.mesh = mesh;
    entry.matrix = matrix;
    entry.material = material;
    entry.layer = layer;
    entry.camera = camera;
    entry.anyCamera = camera == nullptr;
    // The block's values as they are now: callers reuse one block for many draws.
    if (properties)
        entry.properties = *properties;
    else
        entry.properties.Clear();
}

// Draws all current lines as seen by the main camera, onto the screen. Without a main camera
// nothing is drawn, and the lines stay until they expire.
void RenderSubsystem::DrawDebugLines() {
    Camera* camera = Camera::Main();
    if (m_DebugLines.empty() || !camera) return;
    m_DebugPositions.clear();
    m_DebugColors.clear();
    for (const DebugLine& line : m_DebugLines) {
        // Each line adds two points and two colours, keeping both lists in the pairs that
        // DrawImmediateLines expects.
        m_DebugPositions.insert(m_DebugPositions.end(), {line.start, line.end});
        m_DebugColors.insert(m_DebugColors.end(), {line.color, line.color});
    }
    const Ref<Camera> previousCamera = m_CurrentCamera;
    const Ref<RenderTexture> previousActive = m_Active;
    const Matrix4x4 previousProjection = m_Immediate.projection, previousModelview = m_Immediate.modelview;
    const Ref<Material> previousPass = m_PassMaterial;
    // A null target is the screen. The drawing below reads its target, camera, matrices and
    // material from these members, so they are set for the call and put back afterwards.
    m_Active = nullptr;
    m_CurrentCamera = camera;
    m_Immediate.projection = camera->ProjectionMatrix();
    m_Immediate.modelview = camera->WorldToCameraMatrix();
    // Without a pass material the default is used, so one set by a caller does not tint the lines.
    m_PassMaterial = nullptr;
    DrawImmediateLines(m_DebugPositions.data(), m_DebugColors.data(), m_DebugPositions.size());
    m_CurrentCamera = previousCamera;
    m_Active = previousActive;
    m_Immediate.projection = previousProjection;
    m_Immediate.modelview = previousModelview;
    m_PassMaterial = previousPass;
    BindActive();
}

void RenderSubsystem::DrawImmediateLines(const Vector3* positions, const Color* colors, size_t count) {
    if (!BindActive()) return;
    const Matrix4x4 mvp = m_Immediate.projection * m_Immediate.modelview;
    const Style style = StyleOf(PassMaterial(), nullptr);
    const Viewport viewport = CurrentViewport();
    // Lines use the material's colour and blending but not its texture.
    RenderDevice::Batch batch = m_Device->BeginBatch(nullptr, style.blend);
    auto toPixel = [&](const Vector4& c) {
        return Vector2(viewport.x + (c.x / c.w + 1.0f) * viewport.width * 0.5f,
                       viewport.y + (1.0f - c.y / c.w) * viewport.height * 0.5f);
    };
    // Points are taken in pairs; a last one without a partner is left out.
    for (size_t i = 0; i + 1 < count; i += 2) {
        const Vector4 a = mvp * Vector4(positions[i].x, positions[i].y, positions[i].z, 1.0f);
        const Vector4 b = mvp * Vector4(positions[i + 1].x, positions[i + 1].y, positions[i + 1].z, 1.0f);
        // A line with either end at or behind the eye is dropped whole, as toPixel could not
        // divide by its w. It is also dropped when both ends lie beyond the same plane.
        if (a.w <= MinW || b.w <= MinW || (Outcode(a) & Outcode(b) & Outside)) continue;
        const Vector2 pa = toPixel(a), pb = toPixel(b);
        Vector2 along = pb - pa;
        const float length = along.Magnitude();
        // Two ends on the same pixel have no direction, so x is used. A point at (10, 10) then
        // becomes a square from 9.5 to 10.5 on both axes.
        along = length > 1e-6f ? along / length : Vector2(1.0f, 0.0f);
        // A one-pixel quad along the line, half a pixel past each end so short lines still show.
        const Vector2 side(-along.y * 0.5f, along.x * 0.5f);
        const Vector2 ends = along * 0.5f;
        const Color ca = colors[i] * style.color, cb = colors[i + 1] * style.color;
        const int base = static_cast<int>(batch.vertices.size());
        // Corners 0 and 1 sit on either side of the start, 2 and 3 on either side of the end, so
        // each end keeps its own colour.
        for (int k = 0; k < 4; ++k) {
            const bool atB = k >= 2;
            const Vector2 p = (atB ? pb + ends : pa - ends) + (k % 2 == 0 ? side : -side);
            const Color& c = atB ? cb : ca;
            DeviceVertex v;
            v.x = Snap(p.x);
            v.y = Snap(p.y);
            v.r = ToByte(c.r);
            v.g = ToByte(c.g);
            v.b = ToByte(c.b);
            v.a = ToByte(c.a);
            batch.vertices.push_back(v);
        }
        // The two triangles share the edge from 1 to 2 and together fill the quad.
        for (int k : {0, 1, 2, 1, 3, 2})
            batch.indices.push_back(base + k);
    }
}

// Clears only the current viewport: a camera's own rect while its target is active, otherwise the
// whole target.
void RenderSubsystem::ClearActive(const Color& color) {
    if (!BindActive()) return;
    const Viewport v = CurrentViewport();
    m_Device->Clear(color, static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                    static_cast<int>(std::lround(v.width)), static_cast<int>(std::lround(v.height)));
}

// Makes the destination the active target and leaves it so. Without a source that is all it does.
void RenderSubsystem::Blit(const Texture* source, RenderTexture* destination, const Material* material) {
    SetActiveTarget(destination);
    if (!BindActive() || !source) return;
    if (!material) {
        // The plain copy has no tint and no blending; giving a material takes the path below with
        // both.
        m_Device->Blit(source);
        return;
    }
    Style style = StyleOf(*material, nullptr);
    // The source takes the place of the material's own texture. Colour and blending still come
    // from the material, while a deformation has no effect on the corners built here.
    style.texture = source;
    int width = 0, height = 0;
    ActiveTargetSize(width, height);
    RenderDevice::Batch batch = m_Device->BeginBatch(style.texture, style.blend);
    const int base = static_cast<int>(batch.vertices.size());
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Each row is x, y, u, v, starting at the top left. Positions are already in target pixels,
    // and v is not turned over because the target and the device's copy both run from the top.
    const float corners[4][4] = {{0, 0, 0, 0}, {w, 0, 1, 0}, {w, h, 1, 1}, {0, h, 0, 1}};
    for (const auto& corner : corners) {
        DeviceVertex v;
        v.x = corner[0];
        v.y = corner[1];
        v.u = corner[2];
        v.v = corner[3];
        v.r = ToByte(style.color.r);
        v.g = ToByte(style.color.g);
        v.b = ToByte(style.color.b);
        v.a = ToByte(style.color.a);
        batch.vertices.push_back(v);
    }
    // Two triangles share the diagonal from corner 0 to corner 2 and cover the whole target,
    // whatever the camera's viewport is.
    for (int k : {0, 1, 2, 0, 2, 3})
        batch.indices.push_back(base + k);
}

} // namespace Engine
