#pragma once

#include "engine/core/Asset.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/DebugLine.h"
#include "engine/render/DeviceVertex.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTextureFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Behaviour;
struct Bounds;
class Camera;
class CustomDrawRenderer;
class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderDevice;
class RenderTexture;
class Renderer;
class Texture;
class Texture2D;

// Rendering of one engine instance. In the frame's render phase it draws every enabled camera by depth
// (lowest first), then updates which renderers are visible. It owns the device (off screen at the
// screen's size unless a host installs a window's), the render targets, the pool of temporary render
// textures and the state of immediate drawing.
class RenderSubsystem : public EngineSubsystem {
public:
    static RenderSubsystem& Current();
    RenderSubsystem();
    ~RenderSubsystem() override;

    int Order() const override { return SubsystemOrder::Render; }
    void OnRender() override;
    void OnEndOfFrame() override;

    // The device, made off screen on first use; null (logged once) when SDL cannot make one.
    RenderDevice* Device();
    void SetDevice(std::unique_ptr<RenderDevice> device);

    // --- cameras ---------------------------------------------------------------------------------------
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    std::vector<Camera*> Cameras() const;
    // The enabled renderers (Renderer keeps itself listed as it enables and disables); the cameras draw them
    // without searching the scene.
    void AddRenderer(Renderer* renderer);
    void RemoveRenderer(Renderer* renderer);
    Camera* CurrentCamera() const;
    void RenderCamera(Camera& camera);
    EventSink<Camera*> PreRenderEvent() { return m_PreRender; }
    EventSink<Camera*> PostRenderEvent() { return m_PostRender; }
    // Raised once per render phase after every camera, with the screen as target and no camera current:
    // where screen overlays draw.
    EventSink<> AfterCamerasEvent() { return m_AfterCameras; }

    // --- targets -----------------------------------------------------------------------------------------
    RenderTexture* ActiveTarget() const;
    void SetActiveTarget(RenderTexture* texture);
    void PushActiveTarget(RenderTexture* texture);
    void PopActiveTarget();
    void ActiveTargetSize(int& width, int& height);
    // Rows from the bottom of the active target; origin bottom left.
    bool ReadActiveTarget(int x, int y, int width, int height, std::vector<Color32>& out);
    bool CreateTarget(RenderTexture& texture);
    void ForgetTexture(const Texture& texture);
    Asset<RenderTexture> GetTemporary(int width, int height, int depth, RenderTextureFormat format, int antiAliasing);
    void ReleaseTemporary(const Asset<RenderTexture>& texture);
    size_t TemporaryCount() const { return m_Temporaries.size(); }
    // The screen as an image (rows from the bottom), or null when there is no device.
    Asset<Texture2D> CaptureScreen();

    // --- immediate drawing -------------------------------------------------------------------------------
    struct ImmediateState {
        Matrix4x4 projection = Matrix4x4::Identity();
        Matrix4x4 modelview = Matrix4x4::Identity();
        std::vector<std::pair<Matrix4x4, Matrix4x4>> stack;
        int mode = -1; // inside Begin/End
        Color color = Color::White();
        Vector2 uv;
        std::vector<Vector3> positions;
        std::vector<Color> colors;
        std::vector<Vector2> uvs;
    };
    ImmediateState& Immediate() { return m_Immediate; }
    void SetPassMaterial(Material* material);
    // The SetPass material, else the default one.
    const Material& PassMaterial();
    const Asset<Material>& DefaultMaterial();
    // Draws triangles through projection x modelview x model into the active target.
    void DrawImmediate(const Vector3* positions, size_t count, const Color* colors, const Vector2* uvs,
                       const int* indices, size_t indexCount, const Matrix4x4& model);
    // One-pixel lines between pairs of points (per-vertex colour).
    // Draws triangles through `mvp` into the active target with the material's colour and blending; a
    // texture given replaces the material's main texture.
    void DrawTriangles(const Vector3* positions, size_t count, const Color* colors, const Vector2* uvs,
                       const int* indices, size_t indexCount, const Matrix4x4& mvp, const Material& material,
                       const Texture* texture);
    void DrawImmediateLines(const Vector3* positions, const Color* colors, size_t count);
    // Draws triangles through `mvp` with the material (null: the default one) and the block's overrides:
    // what CustomDraw hands its owner.
    void DrawCustom(const Vector3* positions, size_t count, const Color* colors, const Vector2* uvs, const int* indices,
                    size_t indexCount, const Matrix4x4& mvp, const Material* material,
                    const MaterialPropertyBlock* properties);
    // Triangle-list indices of a strip of `count` vertices (scratch kept between calls).
    const std::vector<int>& StripIndices(size_t count);
    void ClearActive(const Color& color);
    void Blit(const Texture* source, RenderTexture* destination, const Material* material);

    // --- debug lines, queued meshes, quality -------------------------------------------------------------
    // Lines of DebugDraw still within their durations (expired ones leave at the end of a frame).
    const std::vector<DebugLine>& DebugLines() const { return m_DebugLines; }
    void AddDebugLine(const DebugLine& line) { m_DebugLines.push_back(line); }
    // Whether the render phase draws the debug lines over the screen through the main camera (the
    // window does in development runs; off screen they are only recorded).
    bool DrawsDebugLines() const { return m_DrawDebugLines; }
    void SetDrawDebugLines(bool draw) { m_DrawDebugLines = draw; }
    // Graphics::DrawMesh: drawn in the sorted draw of the cameras that render until the frame ends.
    void QueueMesh(const Asset<Mesh>& mesh, const Matrix4x4& matrix, const Asset<Material>& material, int layer,
                   Camera* camera, const MaterialPropertyBlock* properties);
    size_t QueuedMeshCount() const { return m_QueuedCount; }
    // QualitySettings::AntiAliasing: stored; the software device does not multisample.
    int AntiAliasing() const { return m_AntiAliasing; }
    // Primitives' shared quad mesh, made on first use.
    Asset<Mesh>& PrimitiveMesh() { return m_PrimitiveMesh; }
    void SetAntiAliasing(int level) { m_AntiAliasing = level; }

    // --- figures of the last OnRender pass ------------------------------------------------------------
    struct Stats {
        int cameras = 0;
        int renderersDrawn = 0;
        int renderersCulled = 0;
        int trianglesSubmitted = 0;
        int drawCalls = 0;
    };
    const Stats& LastStats() const { return m_LastStats; }

private:
    // What a material (under a renderer's block) makes of the vertices: colour, texture, blending and, for the
    // shaders that move vertices (Shader::BendName, Shader::WaveName), their values.
    struct Style {
        enum class Deform { None, Bend, Wave };
        Color color = Color::White();
        const Texture* texture = nullptr;
        bool blend = true;
        Deform deform = Deform::None;
        float bend = 0;
        float amplitude = 0, wavelength = 0, phase = 0;
    };
    struct Viewport {
        float x = 0, y = 0, width = 0, height = 0; // target pixels, origin top left
    };
    // One thing a camera draws, in the order it is drawn: far first, then by sorting order, then by the order
    // it was collected in.
    struct DrawEntry {
        float depth; // along the view
        int sortingOrder;
        int hierarchy;
        Renderer* renderer;
        Matrix4x4 model;
        int queued = -1; // a Graphics::DrawMesh draw (index in m_Queued) instead of a renderer
    };

    bool BindActive();
    Viewport CurrentViewport();
    static Style StyleOf(const Material& material, const MaterialPropertyBlock* block);
    // A mesh-space vertex as the style's shader moves it.
    static Vector3 Deformed(const Style& style, const Vector3& position, const Vector2* uv);
    void Project(const Vector3* positions, size_t count, const Color* colors, const Vector2* uvs, const int* indices,
                 size_t indexCount, const Matrix4x4& mvp, const Style& style, const Viewport& viewport);
    void CollectRenderers(std::vector<Ref<Renderer>>& out);
    // The steps of RenderCamera: set the clip and clear, cull what the camera sees into m_Entries, sort the
    // entries, draw them.
    Viewport BeginView(const Camera& camera);
    void CullRenderers(const Camera& camera, const Matrix4x4& view, const Matrix4x4& viewProjection);
    static bool OutsideView(const Bounds& box, const Matrix4x4& mvp);
    void SortEntries();
    void DrawEntries(const Ref<Camera>& alive, const Matrix4x4& view, const Matrix4x4& viewProjection,
                     const Viewport& viewport);
    bool DrawMeshRenderer(Renderer& renderer, const Matrix4x4& mvp, const Viewport& viewport);
    void DrawCustomRenderer(CustomDrawRenderer& renderer, Camera& camera, const Matrix4x4& view);
    void CullQueuedMeshes(const Camera& camera, const Matrix4x4& view, const Matrix4x4& viewProjection);
    void DrawQueuedMesh(size_t index, const Matrix4x4& viewProjection, const Viewport& viewport);
    void UpdateVisibility();
    void DrawDebugLines();
    template <class Call> void SendTo(Behaviour* host, Call&& call);

    std::unique_ptr<RenderDevice> m_Device;
    bool m_DeviceFailed = false;
    std::vector<Ref<Camera>> m_Cameras;
    Ref<Camera> m_CurrentCamera;
    Event<Camera*> m_PreRender;
    Event<Camera*> m_PostRender;
    Event<> m_AfterCameras;

    Ref<RenderTexture> m_Active;
    std::vector<Ref<RenderTexture>> m_ActiveStack;
    struct Temporary {
        Asset<RenderTexture> texture;
        bool inUse = true;
        int64_t releasedFrame = 0;
        int antiAliasing = 1;
    };
    std::vector<Temporary> m_Temporaries;

    ImmediateState m_Immediate;
    Ref<Material> m_PassMaterial;
    Asset<Material> m_DefaultMaterial;

    bool m_InPass = false;
    std::vector<Ref<Renderer>> m_PassRenderers;
    // The enabled renderers in hierarchy order, read again from the scene only when one joined or objects moved.
    std::vector<Ref<Renderer>> m_Renderers;
    bool m_RenderersJoined = false;
    bool m_RenderersLeft = false;
    uint64_t m_RenderersOrderVersion = 0;
    // Scratch kept between frames, so a frame allocates nothing.
    std::vector<Camera*> m_FrameCameras;
    std::vector<Ref<Camera>> m_FrameCameraRefs;
    std::vector<Ref<Renderer>> m_DrawRefs;
    std::vector<Ref<Renderer>> m_Visible;
    std::vector<Ref<Renderer>> m_DrawnThisPass;
    uint64_t m_PassId = 1;
    std::vector<DrawEntry> m_Entries;
    Stats m_Stats;
    Stats m_LastStats;

    // Projection scratch, kept between draws.
    std::vector<Vector4> m_Clip;
    std::vector<uint8_t> m_Codes;
    std::vector<int> m_Remap;
    std::vector<Color> m_VertexColors;
    std::vector<int> m_StripIndices;
    size_t m_StripVertices = 0;

    std::vector<DebugLine> m_DebugLines;
    std::vector<Vector3> m_DebugPositions;
    std::vector<Color> m_DebugColors;
    bool m_DrawDebugLines = false;
    struct QueuedMesh {
        Asset<Mesh> mesh;
        Matrix4x4 matrix;
        Asset<Material> material;
        int layer = 0;
        Ref<Camera> camera;
        bool anyCamera = true;
        MaterialPropertyBlock properties;
    };
    // Slots are reused from frame to frame (their blocks keep their storage); the first m_QueuedCount are live.
    std::vector<QueuedMesh> m_Queued;
    size_t m_QueuedCount = 0;
    int m_AntiAliasing = 0;
    Asset<Mesh> m_PrimitiveMesh;
};

} // namespace Engine
