/*
 * Keeps an image in memory as one array of 32-bit colours, bottom row first, whatever the format;
 * pixel (x, y) sits at index y * width + x. The setters pass values through Stored, so the array
 * respects the channels the format fixes. Edits reach the renderer once Apply raises the content
 * version, while Reinitialize and LoadImage raise it themselves. The pixel accessors first ask
 * CheckReadable, whose flag Apply can clear and the other two can set again.
 */
#include "engine/render/Texture2D.h"
#include "engine/data/Reflect.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/RenderSubsystem.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>

namespace Engine {

namespace {

// Alpha8 counts as having alpha, so EncodeToPNG writes it with four channels.
bool HasAlpha(TextureFormat format) {
    return format != TextureFormat::RGB24;
}

// This is 16,777,216 pixels, or 64 MiB at four bytes each; an image of exactly this size is still
// accepted.
constexpr uint64_t DefaultMaxImagePixels = 4096ull * 4096;
uint64_t g_MaxImagePixels = DefaultMaxImagePixels;

void ResetMaxImagePixels() {
    g_MaxImagePixels = DefaultMaxImagePixels;
}
ENGINE_STATIC_RESET(ResetMaxImagePixels);

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : m_Format(format), m_MipChain(mipChain) {
    // Checked before anything is allocated; when both sides are bad, the exception names width.
    if (width < 1 || height < 1)
        throw ArgumentOutOfRangeException(
            Engine::Format("Texture size {0}x{1} is out of range: both sides must be at least 1.", width, height),
            width < 1 ? "width" : "height");
    m_Width = width;
    m_Height = height;
    // Stored reads m_Format, which the initializer list has already set. New RGB24 pixels
    // therefore get alpha 255, and Alpha8 ones get 255 in red, green and blue.
    m_Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Stored(Color()));
}

uint64_t Texture2D::MaxImagePixels() {
    return g_MaxImagePixels;
}

void Texture2D::SetMaxImagePixels(uint64_t pixels) {
    g_MaxImagePixels = pixels;
}

Asset<Texture2D> Texture2D::Create(int width, int height, TextureFormat format) {
    return std::make_shared<Texture2D>(width, height, format);
}

Asset<Texture2D> Texture2D::FromImageBytes(std::span<const uint8_t> bytes, std::string name) {
    // A 1 x 1 placeholder, the smallest size the constructor accepts; LoadImage replaces it. The
    // name is set first so that a failed load is logged under it.
    auto texture = std::make_shared<Texture2D>(1, 1);
    if (!name.empty()) texture->SetName(std::move(name));
    if (!texture->LoadImage(bytes)) return nullptr;
    return texture;
}

// Forces the channels the format does not keep to 255, while the array stays four channels wide.
// The bytes (10, 20, 30, 40) become (10, 20, 30, 255) for RGB24 and (255, 255, 255, 40) for
// Alpha8.
Color32 Texture2D::Stored(const Color& color) const {
    Color32 c(color);
    if (!HasAlpha(m_Format)) c.a = 255;
    if (m_Format == TextureFormat::Alpha8) c.r = c.g = c.b = 255;
    return c;
}

// Only the flag decides: Apply does not free m_Pixels, so Data() still returns them after the
// accessors begin to refuse.
bool Texture2D::CheckReadable() const {
    if (m_Readable) return true;
    // The namespace is spelled out because the member Format() hides the free function of that
    // name.
    Log::Error(Engine::Format("Texture '{0}' is not readable: its pixels were handed to the renderer with "
                              "makeNoLongerReadable.",
                              Name()),
               this);
    return false;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!CheckReadable()) return Color();
    // GetPixelBilinear relies on this clamp for neighbours that fall one step outside the image.
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    return m_Pixels[static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (!CheckReadable()) return;
    // Unlike GetPixel, a position outside the image is dropped without a log, so drawing past an
    // edge does not smear onto the border pixels.
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    m_Pixels[static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)] = Stored(color);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half positions, hence the -0.5. In an image 4 wide, u 0.5 gives fx 1.5,
    // an even mix of columns 1 and 2. At u 0, fx is -0.5 and floor gives column -1, which clamps
    // to 0, so both neighbours are the edge pixel.
    const float fx = Mathf::Clamp01(u) * static_cast<float>(m_Width) - 0.5f;
    const float fy = Mathf::Clamp01(v) * static_cast<float>(m_Height) - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    if (!CheckReadable()) return {};
    return std::vector<Color>(m_Pixels.begin(), m_Pixels.end());
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (!CheckReadable()) return {};
    return m_Pixels;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    SetPixels(0, 0, m_Width, m_Height, colors);
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (!CheckReadable()) return;
    if (colors.size() != m_Pixels.size()) {
        Log::Error(Engine::Format("SetPixels32 on '{0}' needs {1} colours, not {2}; nothing changed.", Name(),
                                  static_cast<int>(m_Pixels.size()), static_cast<int>(colors.size())),
                   this);
        return;
    }
    // Each entry converts to Color and back, because Stored is where the format's fixed channels
    // are applied.
    for (size_t i = 0; i < colors.size(); ++i)
        m_Pixels[i] = Stored(colors[i]);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    if (!CheckReadable()) return;
    // A block with a zero side passes this test; it then needs an empty vector and writes nothing.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > m_Width || y + blockHeight > m_Height) {
        Log::Error(
            Engine::Format("SetPixels on '{0}': the block ({1}, {2}, {3}x{4}) is outside the {5}x{6} image; nothing "
                           "changed.",
                           Name(), x, y, blockWidth, blockHeight, m_Width, m_Height),
            this);
        return;
    }
    if (colors.size() != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight)) {
        Log::Error(Engine::Format("SetPixels on '{0}' needs {1} colours, not {2}; nothing changed.", Name(),
                                  blockWidth * blockHeight, static_cast<int>(colors.size())),
                   this);
        return;
    }
    // Source rows are blockWidth apart and target rows m_Width apart. For a 2 x 2 block at (3, 1)
    // in an image 8 wide, colors[2] goes to index 2 * 8 + 3 = 19.
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col)
            m_Pixels[static_cast<size_t>(y + row) * static_cast<size_t>(m_Width) + static_cast<size_t>(x + col)] =
                Stored(colors[static_cast<size_t>(row) * static_cast<size_t>(blockWidth) + static_cast<size_t>(col)]);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    (void)updateMipmaps;
    // The pixels themselves are not touched; the new version number is what signals the change.
    ++m_ContentVersion;
    if (makeNoLongerReadable) m_Readable = false;
}

// Refuses bad sizes with a log and false, where the constructor throws. It skips CheckReadable
// because the old pixels are discarded, and so an unreadable texture becomes readable again.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format) {
    if (width < 1 || height < 1) {
        Log::Error(Engine::Format("Reinitialize of '{0}' to {1}x{2} refused: both sides must be at least 1.", Name(),
                                  width, height),
                   this);
        return false;
    }
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_Readable = true;
    m_Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Stored(Color()));
    ++m_ContentVersion;
    return true;
}

// Rounds the rectangle to whole pixels, cuts it to both images in target coordinates, reads the
// rest in one call and stores it at the shifted destination. The content version stays as it was,
// so call Apply afterwards to show the result.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipmaps) {
    (void)recalculateMipmaps;
    if (!CheckReadable()) return;
    RenderSubsystem& render = RenderSubsystem::Current();
    int targetWidth = 0, targetHeight = 0;
    render.ActiveTargetSize(targetWidth, targetHeight);
    // Left and bottom edges round down, right and top edges to the nearest pixel: XMin 1.6 and
    // XMax 4.4 give sx 1 and w 3.
    int sx = static_cast<int>(std::floor(source.XMin()));
    int sy = static_cast<int>(std::floor(source.YMin()));
    int w = static_cast<int>(std::round(source.XMax())) - sx;
    int h = static_cast<int>(std::round(source.YMax())) - sy;
    // Keep what lies inside both the source target and this texture.
    const int x0 = std::max({sx, 0, sx - destX});
    const int y0 = std::max({sy, 0, sy - destY});
    // The last term in each limit is this texture's edge in target coordinates. With sx 10, destX
    // -3 and a texture 8 wide, x0 is at least 13 and x1 at most 21, which map to columns 0 to 7.
    const int x1 = std::min({sx + w, targetWidth, sx + (m_Width - destX)});
    const int y1 = std::min({sy + h, targetHeight, sy + (m_Height - destY)});
    if (x0 != sx || y0 != sy || x1 != sx + w || y1 != sy + h)
        Log::Error(Engine::Format("ReadPixels into '{0}': the rectangle {1} reaches outside the {2}x{3} target or the "
                                  "texture; only the overlap is read.",
                                  Name(), source.ToString(), targetWidth, targetHeight),
                   this);
    if (x1 <= x0 || y1 <= y0) return;
    std::vector<Color32> pixels;
    if (!render.ReadActiveTarget(x0, y0, x1 - x0, y1 - y0, pixels)) return;
    for (int row = 0; row < y1 - y0; ++row)
        for (int col = 0; col < x1 - x0; ++col) {
            // x0 - sx is what was cut off on the left. Adding it keeps the remaining pixels in
            // place: with sx -2, x0 0 and destX 0, writing starts at column 2.
            const int tx = destX + (x0 - sx) + col;
            const int ty = destY + (y0 - sy) + row;
            m_Pixels[static_cast<size_t>(ty) * static_cast<size_t>(m_Width) + static_cast<size_t>(tx)] =
                Stored(pixels[static_cast<size_t>(row) * static_cast<size_t>(x1 - x0) + static_cast<size_t>(col)]);
        }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    if (!CheckReadable()) return {};
    const int channels = HasAlpha(m_Format) ? 4 : 3;
    std::vector<uint8_t> rows(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * channels);
    size_t o = 0;
    for (int y = m_Height - 1; y >= 0; --y) // PNG rows run top to bottom
        for (int x = 0; x < m_Width; ++x) {
            const Color32& c = m_Pixels[static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)];
            rows[o++] = c.r;
            rows[o++] = c.g;
            rows[o++] = c.b;
            if (channels == 4) rows[o++] = c.a;
        }
    std::vector<uint8_t> png;
    // The encoder passes its output to the callback, which appends each piece to png through the
    // context pointer. Rows are packed without padding, so the stride is m_Width * channels.
    const int ok = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            const auto* bytes = static_cast<const uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, m_Width, m_Height, channels, rows.data(), m_Width * channels);
    if (!ok) {
        Log::Error(Engine::Format("Encoding '{0}' as PNG failed.", Name()), this);
        return {};
    }
    return png;
}

// Works on an unreadable texture too, since the old pixels are replaced. The members change only
// after the decode has succeeded, which is what keeps a refused image from altering the texture.
bool Texture2D::LoadImage(std::span<const uint8_t> bytes, bool markNonReadable) {
    // The header first: nothing of the image is allocated before its size is known to be within the limit.
    std::string problem;
    const std::optional<ImageHeader> header = ImageHeader::Read(bytes, problem);
    if (!header) {
        Log::Error(Engine::Format("LoadImage on '{0}': {1}.", Name(), problem), this);
        return false;
    }
    if (header->Pixels() > g_MaxImagePixels) {
        Log::Error(Engine::Format("LoadImage on '{0}': the {1}x{2} image has more than the {3} pixels an image may "
                                  "have.",
                                  Name(), header->width, header->height, g_MaxImagePixels),
                   this);
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four bytes per pixel whatever the file holds, with alpha 255 where it
    // has none; channels still reports the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        Log::Error(Engine::Format("LoadImage on '{0}': the bytes are not a PNG or JPEG image ({1}).", Name(),
                                  stbi_failure_reason() ? stbi_failure_reason() : "unknown"),
                   this);
        return false;
    }
    m_Width = w;
    m_Height = h;
    // Two channels mean grey with alpha and four mean colour with alpha; one or three carry no
    // alpha and become RGB24.
    m_Format = channels == 4 || channels == 2 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    m_Pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Decoded rows run top to bottom, so they are flipped here: with h 3, row 0 is taken from
    // decoded row 2.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = data + (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + x) * 4;
            m_Pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                Color32(p[0], p[1], p[2], p[3]);
        }
    // The decoder's buffer belongs to the caller and is released once its pixels are copied.
    stbi_image_free(data);
    m_Readable = !markNonReadable;
    ++m_ContentVersion;
    return true;
}

} // namespace Engine

// Only the base type is registered here; format and pixels are not listed as fields.
ENGINE_TYPE(Engine::Texture2D, "Engine.Texture2D") {
    type.Base<Engine::Texture>();
}
