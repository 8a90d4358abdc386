#pragma once

#include "engine/core/Asset.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFormat.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// An image held in memory and shown by the renderer after Apply. Rows run bottom to top.
class Texture2D : public Texture {
public:
    // Sides below 1 throw ArgumentOutOfRangeException. New pixels are clear black.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    Texture2D(const Texture2D& other) = default;

    static Asset<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // The most pixels a decoded image may have (4096 x 4096 unless set; reset with every new engine).
    static uint64_t MaxImagePixels();
    static void SetMaxImagePixels(uint64_t pixels);
    // Decodes PNG or JPEG bytes; null (logged) when they are not an image.
    static Asset<Texture2D> FromImageBytes(std::span<const uint8_t> bytes, std::string name = {});

    TextureFormat Format() const { return m_Format; }
    bool IsReadable() const { return m_Readable; }

    // Coordinates outside the image are clamped.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Bilinear sample at uv in 0..1.
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const;
    // The whole image, row by row from the bottom; a wrong count is refused (logged).
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels32(const std::vector<Color32>& colors);
    // A block; the block must lie inside the image and colors hold width x height entries, else refused (logged).
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    // Makes the changes visible to the renderer. With makeNoLongerReadable the pixel accessors refuse from then on.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // New size and format; the pixels are cleared.
    bool Reinitialize(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    // Copies a rectangle of the active render target (a render texture, or the screen when none is
    // active) to (destX, destY); origin bottom left. Parts outside either image are left out (logged).
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipmaps = true);

    // PNG bytes (empty on failure); RGB24 encodes without alpha.
    std::vector<uint8_t> EncodeToPNG() const;
    // Replaces size and pixels with the decoded PNG or JPEG image and applies it; false (logged) for bytes
    // that are not an image, a corrupt header (ImageHeader) or an image of more than MaxImagePixels pixels,
    // leaving the texture unchanged. The header is read first: a refused image allocates none of its pixels.
    bool LoadImage(std::span<const uint8_t> bytes, bool markNonReadable = false);

    // Raw access, row by row from the bottom.
    const std::vector<Color32>& Data() const { return m_Pixels; }

private:
    bool CheckReadable() const;
    Color32 Stored(const Color& color) const;

    TextureFormat m_Format;
    bool m_MipChain;
    bool m_Readable = true;
    std::vector<Color32> m_Pixels;
};

} // namespace Engine
