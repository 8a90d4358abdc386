/*
 * Draws triangles through an SDL renderer, collecting them in one pending batch that goes to SDL
 * when the texture, the blending or the target changes. Resolve maps an engine texture to its SDL
 * copy in m_Textures, made at first use and, for images, uploaded again when the content version
 * moves. Operations that change renderer state or read pixels call Flush first, because the batch
 * was recorded for the state before. Off screen the picture lands in a back buffer texture; for a
 * window m_BackBuffer stays null, which SDL takes as the window's own buffer.
 */
#include "engine/render/RenderDevice.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>

namespace Engine {

// Flush hands the vertex array to SDL by a plain cast, so size and field offsets have to agree. A
// change to DeviceVertex that breaks this stops the build here.
static_assert(sizeof(DeviceVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DeviceVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DeviceVertex, u) == offsetof(SDL_Vertex, tex_coord));
// Row lengths are computed as width * 4 when pixels are uploaded and read back.
static_assert(sizeof(Color32) == 4);

namespace {
constexpr Uint32 PixelFormat = SDL_PIXELFORMAT_RGBA32; // bytes R, G, B, A in memory, as Color32
} // namespace

// Every early return destroys the half-built device, whose destructor frees just the parts that
// were made.
std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    // The renderer draws into target textures only; its own surface is never shown.
    device->m_Surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, PixelFormat);
    if (device->m_Surface) device->m_Renderer = SDL_CreateSoftwareRenderer(device->m_Surface);
    if (!device->m_Renderer) {
        Log::Error(Format("Cannot create the off-screen renderer: {0}", SDL_GetError()));
        return nullptr;
    }
    // SyncBackBuffer returns early for a size below 1, so the buffer check that follows covers
    // that case as well as a failure in SDL.
    device->SyncBackBuffer(width, height);
    if (!device->m_BackBuffer) return nullptr;
    return device;
}

// The window stays the caller's: the device keeps the pointer but does not destroy it. Passing -1
// lets SDL choose the first driver that fits the flags, and a failed accelerated renderer is
// retried in software.
std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, bool software) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->m_Window = window;
    device->m_Renderer = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (!device->m_Renderer && !software) device->m_Renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!device->m_Renderer) {
        Log::Error(Format("Cannot create a renderer for the window: {0}", SDL_GetError()));
        return nullptr;
    }
    // The output size is in pixels, which can differ from the window's size on high-density
    // displays.
    SDL_GetRendererOutputSize(device->m_Renderer, &device->m_Width, &device->m_Height);
    return device;
}

RenderDevice::~RenderDevice() {
    // What is pending is dropped here, not drawn. Textures must go before the renderer, which
    // frees its remaining textures itself, and the surface goes last because the software renderer
    // draws into it.
    m_BatchIndices.clear();
    for (auto& [id, cached] : m_Textures)
        SDL_DestroyTexture(cached.texture);
    if (m_BackBuffer) SDL_DestroyTexture(m_BackBuffer);
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Surface) SDL_FreeSurface(m_Surface);
}

std::string RenderDevice::Name() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_Renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

void RenderDevice::SyncBackBuffer(int width, int height) {
    if (m_Window) {
        SDL_GetRendererOutputSize(m_Renderer, &m_Width, &m_Height);
        return;
    }
    // An unchanged size keeps the buffer together with its contents, so calling this every frame
    // costs nothing.
    if (m_BackBuffer && width == m_Width && height == m_Height) return;
    if (width < 1 || height < 1) return;
    // The new buffer is made before the old one is destroyed, so a failure leaves the old buffer
    // and size in use.
    SDL_Texture* buffer = SDL_CreateTexture(m_Renderer, PixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!buffer) {
        Log::Error(Format("Cannot create a {0}x{1} off-screen buffer: {2}", width, height, SDL_GetError()));
        return;
    }
    if (m_BackBuffer) SDL_DestroyTexture(m_BackBuffer);
    m_BackBuffer = buffer;
    m_Width = width;
    m_Height = height;
    // A fresh target texture has undefined contents, so it is bound and filled with opaque black.
    // Then the target in use before is bound again.
    RenderTexture* keep = m_Target;
    m_Target = nullptr;
    SetTarget(nullptr);
    Clear(Color(0, 0, 0, 1), 0, 0, width, height);
    SetTarget(keep);
}

// On failure m_Target and m_TargetId keep their old values, because both are set only after SDL
// has accepted the texture.
bool RenderDevice::SetTarget(RenderTexture* target) {
    // The pending triangles belong to the old target and must be drawn before the switch.
    Flush();
    SDL_Texture* texture = m_BackBuffer; // null for a window: its own buffer
    if (target) {
        texture = Resolve(target);
        if (!texture) return false;
    }
    if (SDL_SetRenderTarget(m_Renderer, texture) != 0) {
        Log::Error(Format("Cannot draw into the target: {0}", SDL_GetError()));
        return false;
    }
    m_Target = target;
    m_TargetId = target ? target->GetInstanceID() : 0;
    // A clip does not carry over to the new target, so callers set theirs after binding.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    return true;
}

int RenderDevice::TargetWidth() const {
    return m_Target ? m_Target->Width() : m_Width;
}

int RenderDevice::TargetHeight() const {
    return m_Target ? m_Target->Height() : m_Height;
}

void RenderDevice::SetClip(int x, int y, int width, int height) {
    Flush();
    if (width <= 0 || height <= 0) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    const SDL_Rect rect{x, y, width, height};
    SDL_RenderSetClipRect(m_Renderer, &rect);
}

void RenderDevice::Clear(const Color& color, int x, int y, int width, int height) {
    Flush();
    const Color32 c(color);
    // Without blending the fill writes colour and alpha as given. A filled rectangle is used
    // because SDL_RenderClear would ignore the clip and wipe the whole target.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    const SDL_Rect rect{x, y, width, height};
    SDL_RenderFillRect(m_Renderer, &rect);
}

void RenderDevice::DrawTriangles(const Texture* texture, bool blend, const std::vector<DeviceVertex>& vertices,
                                 const std::vector<int>& indices) {
    Batch batch = BeginBatch(texture, blend);
    // The caller's indices count from its own first vertex. With 4 vertices already pending, its
    // index 2 becomes 6.
    const int base = static_cast<int>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
    for (int index : indices)
        batch.indices.push_back(base + index);
}

// The result refers to the device's own vectors, so append to it before calling anything else on
// the device, which may flush and empty them. A texture that cannot be resolved gives a null SDL
// texture, and the batch is drawn with vertex colours alone.
RenderDevice::Batch RenderDevice::BeginBatch(const Texture* texture, bool blend) {
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        // Resolving may switch targets to create the texture: draw what is pending first.
        if (!m_Textures.count(texture->GetInstanceID())) Flush();
        sdlTexture = Resolve(texture);
    }
    // The size is tested before the caller appends, so 60000 is a soft limit: a batch can exceed
    // it by whatever the last caller adds.
    if (sdlTexture != m_BatchTexture || blend != m_BatchBlend || m_BatchVertices.size() > 60000) {
        Flush();
        m_BatchTexture = sdlTexture;
        m_BatchBlend = blend;
    }
    return {m_BatchVertices, m_BatchIndices};
}

void RenderDevice::Flush() {
    // Vertices that no index refers to draw nothing and are thrown away, so the next batch counts
    // from 0 again.
    if (m_BatchIndices.empty()) {
        m_BatchVertices.clear();
        return;
    }
    const SDL_BlendMode mode = m_BatchBlend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    // SDL takes the blend mode of textured geometry from the texture and that of plain geometry
    // from the renderer, so only the one in force is set.
    if (m_BatchTexture)
        SDL_SetTextureBlendMode(m_BatchTexture, mode);
    else
        SDL_SetRenderDrawBlendMode(m_Renderer, mode);
    ++m_DrawCalls;
    if (SDL_RenderGeometry(m_Renderer, m_BatchTexture, reinterpret_cast<const SDL_Vertex*>(m_BatchVertices.data()),
                           static_cast<int>(m_BatchVertices.size()), m_BatchIndices.data(),
                           static_cast<int>(m_BatchIndices.size())) != 0)
        Log::Error(
            Format("Drawing {0} triangles failed: {1}", static_cast<int>(m_BatchIndices.size() / 3), SDL_GetError()));
    // The batch is emptied even when SDL failed, so a bad batch is reported once and not tried
    // again.
    m_BatchVertices.clear();
    m_BatchIndices.clear();
}

void RenderDevice::Blit(const Texture* source) {
    Flush();
    SDL_Texture* texture = source ? Resolve(source) : nullptr;
    if (!texture) return;
    // Blend mode and colour modulation stay on an SDL texture between uses, so they are set here
    // to make the copy exact. This draw is not counted in m_DrawCalls.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(m_Renderer, texture, nullptr, nullptr);
}

// The rows are packed without gaps, width * 4 bytes each. When it returns false, out already has
// its new size but its contents mean nothing.
bool RenderDevice::ReadPixels(int x, int yTop, int width, int height, std::vector<Color32>& out) {
    Flush();
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const SDL_Rect rect{x, yTop, width, height};
    if (SDL_RenderReadPixels(m_Renderer, &rect, PixelFormat, out.data(), width * 4) != 0) {
        Log::Error(Format("Reading pixels back failed: {0}", SDL_GetError()));
        return false;
    }
    return true;
}

void RenderDevice::Present() {
    Flush();
    if (m_Window) SDL_RenderPresent(m_Renderer);
}

// Calling this again for a known texture keeps its storage and contents and only marks it as
// created.
bool RenderDevice::CreateTarget(RenderTexture& texture) {
    Flush();
    const int id = texture.GetInstanceID();
    if (auto it = m_Textures.find(id); it != m_Textures.end()) {
        texture.MarkCreated(true);
        return true;
    }
    SDL_Texture* sdlTexture =
        SDL_CreateTexture(m_Renderer, PixelFormat, SDL_TEXTUREACCESS_TARGET, texture.Width(), texture.Height());
    if (!sdlTexture) {
        Log::Error(Format("Cannot create the {0}x{1} render texture '{2}': {3}", texture.Width(), texture.Height(),
                          texture.Name(), SDL_GetError()),
                   &texture);
        return false;
    }
    SDL_SetTextureScaleMode(sdlTexture,
                            texture.GetFilterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    m_Textures[id] = Cached{sdlTexture, texture.ContentVersion(), texture.Width(), texture.Height(), true};
    texture.MarkCreated(true);
    // New storage starts clear.
    SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer);
    // The clear talks to SDL directly and not through SetTarget, so m_Target stays as it is and
    // SDL's previous target is simply put back. Blending is off because blending a colour of alpha
    // 0 would change nothing.
    SDL_SetRenderTarget(m_Renderer, sdlTexture);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(m_Renderer, nullptr);
    SDL_SetRenderTarget(m_Renderer, previous);
    return true;
}

// The pending batch may use this texture, so it is drawn before the texture is destroyed. Ids the
// device does not know are ignored.
void RenderDevice::Forget(int textureId) {
    Flush();
    auto it = m_Textures.find(textureId);
    if (it == m_Textures.end()) return;
    // The target is compared by id, so m_Target is not dereferenced. Drawing falls back to the
    // back buffer.
    if (m_TargetId == textureId) {
        m_Target = nullptr;
        m_TargetId = 0;
        SDL_SetRenderTarget(m_Renderer, m_BackBuffer);
    }
    SDL_DestroyTexture(it->second.texture);
    m_Textures.erase(it);
}

SDL_Texture* RenderDevice::Resolve(const Texture* texture) {
    if (auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        auto it = m_Textures.find(target->GetInstanceID());
        if (it == m_Textures.end()) {
            // The const is cast away because creating the storage marks the texture as created.
            if (!CreateTarget(const_cast<RenderTexture&>(*target))) return nullptr;
            it = m_Textures.find(target->GetInstanceID());
        }
        return it->second.texture;
    }
    const auto* image = dynamic_cast<const Texture2D*>(texture);
    // Other kinds of texture have no device copy; callers get null.
    if (!image) return nullptr;
    // This inserts an empty entry for a new image. It has to be erased again if creation fails, as
    // BeginBatch takes an entry to mean that the copy exists.
    Cached& cached = m_Textures[image->GetInstanceID()];
    // An SDL texture cannot change its size, so a resized image gets a new one.
    if (cached.texture && (cached.width != image->Width() || cached.height != image->Height())) {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (!cached.texture) {
        cached.texture =
            SDL_CreateTexture(m_Renderer, PixelFormat, SDL_TEXTUREACCESS_STATIC, image->Width(), image->Height());
        if (!cached.texture) {
            Log::Error(Format("Cannot upload the texture '{0}': {1}", image->Name(), SDL_GetError()), image);
            m_Textures.erase(image->GetInstanceID());
            return nullptr;
        }
        cached.width = image->Width();
        cached.height = image->Height();
        cached.version = 0;
    }
    // The filter is set on every call, so changing it needs no new upload.
    SDL_SetTextureScaleMode(cached.texture,
                            image->GetFilterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (cached.version != image->ContentVersion()) {
        // Engine rows run bottom to top, the device's top to bottom.
        const size_t rowBytes = static_cast<size_t>(image->Width()) * 4;
        m_Upload.resize(rowBytes * static_cast<size_t>(image->Height()));
        const auto* pixels = reinterpret_cast<const uint8_t*>(image->Data().data());
        // For an image of height 4, device row 0 takes engine row 3 and row 3 takes row 0.
        for (int y = 0; y < image->Height(); ++y)
            std::memcpy(m_Upload.data() + static_cast<size_t>(y) * rowBytes,
                        pixels + static_cast<size_t>(image->Height() - 1 - y) * rowBytes, rowBytes);
        SDL_UpdateTexture(cached.texture, nullptr, m_Upload.data(), static_cast<int>(rowBytes));
        cached.version = image->ContentVersion();
    }
    return cached.texture;
}

} // namespace Engine
