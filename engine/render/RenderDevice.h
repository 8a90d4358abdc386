#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Color32.h"
#include "engine/render/DeviceVertex.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace Engine {

class RenderTexture;
class Texture;

// The SDL renderer the engine draws with: off screen (the software renderer on a surface, identical
// bytes on every machine) or a window's renderer. It owns the device copies of textures, keyed by the
// textures' instance ids, so a texture outliving the device is harmless.
class RenderDevice {
public:
    // Null (logged) if SDL cannot make it.
    static std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height);
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window, bool software);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* Renderer() const { return m_Renderer; }
    bool IsOffscreen() const { return m_Surface != nullptr; }
    int BackBufferWidth() const { return m_Width; }
    int BackBufferHeight() const { return m_Height; }
    // Off screen: a new buffer of that size. A window follows its window's size.
    void SyncBackBuffer(int width, int height);

    // Null is the back buffer. A render texture that is not created yet is created.
    bool SetTarget(RenderTexture* target);
    RenderTexture* Target() const { return m_Target; }
    int TargetWidth() const;
    int TargetHeight() const;
    // Clipping rectangle in target pixels, origin top left; a width of 0 or less clips nothing.
    void SetClip(int x, int y, int width, int height);
    void Clear(const Color& color, int x, int y, int width, int height);
    // Triangles with per-vertex colour, textured when texture is set, blended by alpha or written as they are.
    void DrawTriangles(const Texture* texture, bool blend, const std::vector<DeviceVertex>& vertices,
                       const std::vector<int>& indices);
    // The pending batch for this texture and blending (the batch before it is drawn first when they differ):
    // append vertices, and indices counted from the batch's start. Every other operation draws the batch.
    struct Batch {
        std::vector<DeviceVertex>& vertices;
        std::vector<int>& indices;
    };
    Batch BeginBatch(const Texture* texture, bool blend);
    void Flush();
    int DrawCalls() const { return m_DrawCalls; }
    void ResetDrawCalls() { m_DrawCalls = 0; }
    // Copies all of source over the whole target, without blending.
    void Blit(const Texture* source);
    // Pixels of the current target, rows from the top.
    bool ReadPixels(int x, int yTop, int width, int height, std::vector<Color32>& out);
    void Present();

    bool CreateTarget(RenderTexture& texture);
    void Forget(int textureId);
    size_t TextureCount() const { return m_Textures.size(); }
    std::string Name() const;

private:
    RenderDevice() = default;
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool target = false;
    };
    SDL_Texture* Resolve(const Texture* texture);

    SDL_Renderer* m_Renderer = nullptr;
    SDL_Surface* m_Surface = nullptr;
    SDL_Window* m_Window = nullptr;
    SDL_Texture* m_BackBuffer = nullptr; // off screen only
    int m_Width = 0, m_Height = 0;
    RenderTexture* m_Target = nullptr;
    int m_TargetId = 0;
    std::unordered_map<int, Cached> m_Textures;
    std::vector<uint8_t> m_Upload;
    std::vector<DeviceVertex> m_BatchVertices;
    std::vector<int> m_BatchIndices;
    SDL_Texture* m_BatchTexture = nullptr;
    bool m_BatchBlend = true;
    int m_DrawCalls = 0;
};

} // namespace Engine
