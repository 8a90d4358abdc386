/*
 * Finds and opens TrueType fonts through SDL_ttf and packs their glyphs into one growing texture
 * atlas. A request renders glyphs it has not seen into alpha bitmaps, places them in rows and
 * rebuilds a larger atlas when they do not fit. The atlas lives in memory first; GetTexture
 * uploads it when it is dirty. Characters must be requested before GetCharacterInfo can find them,
 * and infos read before a rebuild hold outdated texture coordinates, which TextureRebuilt and the
 * version number announce.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/math/Color32.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace Engine::UI {

namespace {

// Longest atlas side in pixels. Growth stops here, and glyphs that still find no room become
// blanks.
constexpr int MaxAtlasSize = 4096;

std::unique_ptr<Event<Font*>>& RebuiltEvent() {
    static std::unique_ptr<Event<Font*>> event;
    return event;
}

// Destroys the event along with its subscriptions; Rebuilt creates a fresh one on next use.
void ResetStatics() {
    RebuiltEvent().reset();
}
ENGINE_STATIC_RESET(ResetStatics);

bool InitTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Font: SDL_ttf could not start: ") + TTF_GetError());
        return false;
    }
    return true;
}

const char* const FontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype",
                                   "/usr/share/fonts/TTF", "/usr/share/fonts", "/usr/local/share/fonts"};

// Looks for a separate font file for the style: "DejaVuSans.ttf" in Bold becomes
// "DejaVuSans-Bold.ttf" in the same folder. An empty result means there is none, and Face then
// lets SDL_ttf imitate the style.
std::string StyledPath(const std::string& path, FontStyle style) {
    if (style == FontStyle::Normal) return path;
    const std::string stem = path.size() > 4 && path.ends_with(".ttf") ? path.substr(0, path.size() - 4) : path;
    const char* suffix = style == FontStyle::Bold     ? "-Bold.ttf"
                         : style == FontStyle::Italic ? "-Oblique.ttf"
                                                      : "-BoldOblique.ttf";
    std::string candidate = stem + suffix;
    std::error_code error;
    return std::filesystem::exists(candidate, error) ? candidate : std::string();
}

} // namespace

namespace {

Event<Font*>& Rebuilt() {
    auto& event = RebuiltEvent();
    if (!event) event = std::make_unique<Event<Font*>>();
    return *event;
}

} // namespace

EventSink<Font*> Font::TextureRebuilt() {
    return Rebuilt();
}

// Tries the file directly in each folder before searching any of them recursively, since the
// recursive walk is far slower. The error_code overloads turn unreadable folders into a miss
// instead of an exception.
std::string Font::FindFontFile(std::string_view fileName) {
    std::error_code error;
    for (const char* folder : FontFolders) {
        const std::filesystem::path direct = std::filesystem::path(folder) / fileName;
        if (std::filesystem::exists(direct, error)) return direct.string();
    }
    for (const char* folder : FontFolders) {
        if (!std::filesystem::is_directory(folder, error)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->path().filename() == fileName) return it->path().string();
    }
    return {};
}

Asset<Font> Font::Load(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        Log::Error("Font: no font file at \"" + path + "\".");
        return nullptr;
    }
    if (!InitTtf()) return nullptr;
    // Opened only to prove that SDL_ttf can read the file, then closed; the faces really used are
    // opened per size and style in Face.
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 12);
    if (!probe) {
        Log::Error("Font: \"" + path + "\" is not a font SDL_ttf can read: " + TTF_GetError());
        return nullptr;
    }
    TTF_CloseFont(probe);
    auto font = std::make_shared<Font>(path);
    font->SetName(std::filesystem::path(path).stem().string());
    return font;
}

Asset<Font> Font::LoadDefault() {
    const std::string path = FindFontFile("DejaVuSans.ttf");
    if (path.empty()) {
        Log::Error("Font: DejaVuSans.ttf was not found in the system font folders (install the fonts-dejavu-core "
                   "package); texts draw nothing.");
        return nullptr;
    }
    return Load(path);
}

Asset<Font> Font::CreateDynamicFontFromOSFont(std::string_view name, int size) {
    std::string key;
    // Dropping spaces and hyphens and lowering case lets "Courier New" match "couriernew" below. A
    // name without an alias keeps its original spelling as the file name.
    for (char c : name)
        if (c != ' ' && c != '-') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string file;
    if (key == "courier" || key == "couriernew" || key == "monospace" || key == "mono" || key == "dejavusansmono")
        file = "DejaVuSansMono.ttf";
    else if (key == "serif" || key == "dejavuserif")
        file = "DejaVuSerif.ttf";
    else if (key == "sans" || key == "sansserif" || key == "dejavusans" || key == "arial" || key == "helvetica")
        file = "DejaVuSans.ttf";
    else
        file = std::string(name) + ".ttf";
    const std::string path = FindFontFile(file);
    if (path.empty()) {
        Log::Warning("Font: no system font \"" + std::string(name) + "\".");
        return nullptr;
    }
    Asset<Font> font = Load(path);
    if (font) font->SetFontSize(size);
    return font;
}

Font::Font(std::string path) : m_Path(std::move(path)) {
    m_Atlas.assign(static_cast<size_t>(m_AtlasSize) * static_cast<size_t>(m_AtlasSize), 0);
}

Font::~Font() {
    // The map also holds null for faces that failed to open.
    for (auto& [key, face] : m_Faces)
        if (face) TTF_CloseFont(face);
}

std::u32string Font::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow, or -1 if it cannot start a
        // sequence. For the bytes C3 A9, extra is 1, the mask 0x1F leaves 3, and (3 << 6) | 0x29
        // gives U+00E9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(ok ? code : U'\uFFFD');
        // A broken sequence skips just its first byte, so the text after it is still read: C3 41
        // decodes to U+FFFD and then "A".
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

// Returns the cached face for this size and style, opening it on first use. The font owns the
// face, so callers must not close it; null means it could not be opened.
TTF_Font* Font::Face(int size, FontStyle style) {
    const auto key = std::make_pair(size, static_cast<int>(style));
    if (auto it = m_Faces.find(key); it != m_Faces.end()) return it->second;
    TTF_Font* face = nullptr;
    if (InitTtf()) {
        const std::string styled = StyledPath(m_Path, style);
        face = TTF_OpenFont((styled.empty() ? m_Path : styled).c_str(), size);
        if (face && styled.empty() && style != FontStyle::Normal)
            TTF_SetFontStyle(face, static_cast<int>(style)); // the bits match SDL_ttf's
        if (!face && !m_Failed) {
            m_Failed = true;
            Log::Error("Font: cannot open \"" + m_Path + "\" at size " + std::to_string(size) + ": " + TTF_GetError(),
                       this);
        }
    }
    // A failure is cached as null too, so the same size and style is not tried again.
    m_Faces[key] = face;
    return face;
}

int Font::LineHeight(int size, FontStyle style) {
    TTF_Font* face = size > 0 ? Face(size, style) : nullptr;
    return face ? TTF_FontLineSkip(face) : 0;
}

int Font::Ascent(int size, FontStyle style) {
    TTF_Font* face = size > 0 ? Face(size, style) : nullptr;
    return face ? TTF_FontAscent(face) : 0;
}

bool Font::HasCharacter(char32_t character) {
    TTF_Font* face = Face(m_FontSize, FontStyle::Normal);
    return face && TTF_GlyphIsProvided32(face, character);
}

// Fills the glyph's metrics and its cropped alpha bitmap, leaving placement to Place. False means
// the face has no such character; true with a width of 0 is a blank that still has its advance, as
// for a space.
bool Font::Render(char32_t character, int size, FontStyle style, Glyph& glyph) {
    TTF_Font* face = Face(size, style);
    if (!face || !TTF_GlyphIsProvided32(face, character)) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, character, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    glyph.info = CharacterInfo();
    glyph.info.index = character;
    glyph.info.size = size;
    glyph.info.style = style;
    glyph.info.advance = advance;
    glyph.width = glyph.height = 0;
    glyph.alpha.clear();
    if (character == U' ' || character == U'\t' || maxX <= minX) return true;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, character, SDL_Color{255, 255, 255, 255});
    if (!rendered) return true;
    // A known 32-bit format puts alpha in the top 8 bits of a pixel, which alphaAt relies on.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return true;
    SDL_LockSurface(surface);
    // Starts as an inverted box, so a surface without visible pixels ends with right below left
    // and stays blank.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    auto alphaAt = [surface](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        return static_cast<unsigned char>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
    };
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right >= left) {
        glyph.width = right - left + 1;
        glyph.height = bottom - top + 1;
        glyph.alpha.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                glyph.alpha[static_cast<size_t>(y * glyph.width + x)] = alphaAt(left + x, top + y);
        // The surface's top row is the ascent line; its left column is the pen, less any overhang.
        const int ascent = TTF_FontAscent(face);
        const int originX = std::min(0, minX);
        // With minX -2, left 0 and right 7 the box runs from -2 to 6, which is 8 pixels as in the
        // bitmap. With ascent 12, top 3 and bottom 11 it runs from 9 down to 0, which is 9 pixels.
        glyph.info.minX = left + originX;
        glyph.info.maxX = right + 1 + originX;
        glyph.info.maxY = ascent - top;
        glyph.info.minY = ascent - bottom - 1;
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

// Puts the glyph at the cursor, filling rows from left to right with a one-pixel gap that keeps
// neighbours apart. In a 256 atlas with the cursor at x 250, a width of 10 needs 261 and so moves
// to x 1 in the next row, below the tallest glyph of the current one. False means no room, and the
// caller has to rebuild; blanks take no space.
bool Font::Place(Glyph& glyph) {
    if (glyph.width == 0) return true;
    if (glyph.width + 2 > m_AtlasSize) return false;
    if (m_CursorX + glyph.width + 1 > m_AtlasSize) {
        m_CursorX = 1;
        m_CursorY += m_RowHeight + 1;
        m_RowHeight = 0;
    }
    if (m_CursorY + glyph.height + 1 > m_AtlasSize) return false;
    glyph.x = m_CursorX;
    glyph.y = m_CursorY;
    m_CursorX += glyph.width + 1;
    m_RowHeight = std::max(m_RowHeight, glyph.height);
    Blit(glyph);
    return true;
}

void Font::Blit(Glyph& glyph) {
    const float size = static_cast<float>(m_AtlasSize);
    for (int y = 0; y < glyph.height; ++y)
        std::copy_n(glyph.alpha.begin() + y * glyph.width, glyph.width,
                    m_Atlas.begin() + static_cast<ptrdiff_t>((glyph.y + y) * m_AtlasSize + glyph.x));
    // uv v runs from the bottom of the texture.
    const float u0 = static_cast<float>(glyph.x) / size, u1 = static_cast<float>(glyph.x + glyph.width) / size;
    // Atlas rows count from the top while v counts from the bottom: in a 256 atlas a glyph at y 64
    // and 32 high gets vTop 0.75 and vBottom 0.625.
    const float vTop = 1.0f - static_cast<float>(glyph.y) / size;
    const float vBottom = 1.0f - static_cast<float>(glyph.y + glyph.height) / size;
    glyph.info.uvTopLeft = {u0, vTop};
    glyph.info.uvTopRight = {u1, vTop};
    glyph.info.uvBottomLeft = {u0, vBottom};
    glyph.info.uvBottomRight = {u1, vBottom};
    m_AtlasDirty = true;
}

// Clears the atlas and places the stored glyphs again at the given size. Their bitmaps are kept in
// memory, so nothing is rendered twice, but positions and texture coordinates change.
void Font::Rebuild(int size) {
    m_AtlasSize = size;
    m_Atlas.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    m_CursorX = m_CursorY = 1;
    m_RowHeight = 0;
    // Tallest first packs the rows tighter.
    std::vector<Glyph*> order;
    for (auto& [key, glyph] : m_Glyphs)
        order.push_back(&glyph);
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
    for (Glyph* glyph : order)
        if (!Place(*glyph)) {
            // Starts over at double the size; the recursive call resets the cursor and the
            // positions given so far.
            if (size < MaxAtlasSize) return Rebuild(size * 2);
            glyph->width = glyph->height = 0; // no room at all: it draws as a blank
        }
    m_AtlasDirty = true;
}

// Makes the characters available to GetCharacterInfo. False means a size that is not positive or a
// face that cannot be opened; characters the font lacks are remembered in m_Missing and skipped
// without changing the result.
bool Font::RequestCharactersInTexture(std::u32string_view characters, int size, FontStyle style) {
    if (size <= 0) return false;
    if (!Face(size, style)) return false;
    bool rebuilt = false;
    for (char32_t c : characters) {
        const Key key{c, size, static_cast<int>(style)};
        if (m_Glyphs.count(key) || c == U'\n' || c == U'\r') continue;
        if (std::find(m_Missing.begin(), m_Missing.end(), key) != m_Missing.end()) continue;
        Glyph glyph;
        if (!Render(c, size, style, glyph)) {
            m_Missing.push_back(key);
            continue;
        }
        // Stored before it is placed, because Rebuild walks m_Glyphs and has to include the new
        // glyph.
        Glyph& stored = m_Glyphs[key] = std::move(glyph);
        if (!Place(stored)) {
            // Even at the largest size a rebuild can help, as sorting by height may pack the
            // glyphs more tightly.
            Rebuild(std::min(MaxAtlasSize, m_AtlasSize * 2));
            rebuilt = true;
        }
    }
    if (rebuilt) {
        // Done once after the loop, so listeners are called when the whole request is in the
        // atlas, however often it was rebuilt.
        ++m_Version;
        Rebuilt().Raise(this);
    }
    return true;
}

bool Font::RequestCharactersInTexture(std::string_view utf8, int size, FontStyle style) {
    return RequestCharactersInTexture(DecodeUtf8(utf8), size, style);
}

// Only looks up what was requested earlier with the same size and style; it does not render.
bool Font::GetCharacterInfo(char32_t character, CharacterInfo& info, int size, FontStyle style) {
    auto it = m_Glyphs.find(Key{character, size, static_cast<int>(style)});
    if (it == m_Glyphs.end()) return false;
    info = it->second.info;
    // A glyph blanked for lack of room still has its old bounds, so they are cleared here to make
    // HasInk false.
    if (it->second.width == 0) info.minX = info.maxX = info.minY = info.maxY = 0;
    return true;
}

const Asset<Texture2D>& Font::GetTexture() {
    // A rebuild that changed the atlas size needs a new texture, which must be bound to the
    // existing material again and filled in full.
    if (!m_Texture || m_Texture->Width() != m_AtlasSize) {
        m_Texture = Texture2D::Create(m_AtlasSize, m_AtlasSize);
        m_Texture->SetName(Name() + " atlas");
        m_Texture->SetFilterMode(FilterMode::Point);
        m_AtlasDirty = true;
        if (m_Material) m_Material->SetTexture(Material::MainTexId(), m_Texture);
    }
    if (m_AtlasDirty) {
        std::vector<Color32> pixels(m_Atlas.size());
        // Flips the rows, since SetPixels32 takes the bottom row first: atlas row 0 goes to row
        // m_AtlasSize - 1. Colour stays white and the coverage goes into alpha.
        for (int y = 0; y < m_AtlasSize; ++y)
            for (int x = 0; x < m_AtlasSize; ++x)
                pixels[static_cast<size_t>((m_AtlasSize - 1 - y) * m_AtlasSize + x)] =
                    Color32(255, 255, 255, m_Atlas[static_cast<size_t>(y * m_AtlasSize + x)]);
        m_Texture->SetPixels32(pixels);
        m_Texture->Apply();
        m_AtlasDirty = false;
    }
    return m_Texture;
}

// Creates the material on first use. Later calls do not upload glyphs, so GetTexture must be
// called after new requests to refresh the texture it shows.
const Asset<Material>& Font::GetMaterial() {
    if (!m_Material) {
        m_Material = Material::Create("UI/Font");
        m_Material->SetTexture(Material::MainTexId(), GetTexture());
    }
    return m_Material;
}

} // namespace Engine::UI
