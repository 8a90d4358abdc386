#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Object.h"
#include "engine/ui/CharacterInfo.h"
#include "engine/ui/FontStyle.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct _TTF_Font;

namespace Engine {
class Material;
class Texture2D;
} // namespace Engine

namespace Engine::UI {

// A TrueType font drawn through a glyph atlas: glyphs are rendered (SDL_ttf) on request at each size and
// style into one texture, white with the coverage in alpha. When the atlas is full it is rebuilt larger
// with every glyph kept: the glyphs move, TextureVersion changes and TextureRebuilt is raised.
// Bold and italic use the family's own files next to the regular one when they exist, else synthesised
// styles.
class Font : public Object {
public:
    // Null, with an error logged, when the file cannot be opened as a font.
    static Asset<Font> Load(const std::string& path);
    // DejaVu Sans from the system fonts (the fonts-dejavu-core package); null and an error naming the
    // package when it is not installed.
    static Asset<Font> LoadDefault();
    // A system font by family name ("DejaVu Sans Mono", "DejaVuSerif"; "Courier" and "Monospace" mean the
    // mono family), remembering `size` as its default size. Null, with a warning, when none matches.
    static Asset<Font> CreateDynamicFontFromOSFont(std::string_view name, int size);
    // The path of a file in the system font folders, or empty.
    static std::string FindFontFile(std::string_view fileName);
    // Raised with the font whenever a font's atlas was rebuilt.
    static EventSink<Font*> TextureRebuilt();

    explicit Font(std::string path);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return m_Path; }
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }

    // Puts the glyphs into the atlas; false when a size is not positive or the font cannot render.
    bool RequestCharactersInTexture(std::u32string_view characters, int size, FontStyle style = FontStyle::Normal);
    bool RequestCharactersInTexture(std::string_view utf8, int size, FontStyle style = FontStyle::Normal);
    // The glyph's placement, when it was requested and the font has it.
    bool GetCharacterInfo(char32_t character, CharacterInfo& info, int size, FontStyle style = FontStyle::Normal);
    bool HasCharacter(char32_t character);
    // Pixels from one baseline to the next, and from the baseline up to the top of the tallest glyphs.
    int LineHeight(int size, FontStyle style = FontStyle::Normal);
    int Ascent(int size, FontStyle style = FontStyle::Normal);

    // The atlas, up to date.
    const Asset<Texture2D>& GetTexture();
    // A material showing the atlas.
    const Asset<Material>& GetMaterial();
    uint64_t TextureVersion() const { return m_Version; }

    static std::u32string DecodeUtf8(std::string_view text);

private:
    using Key = std::tuple<char32_t, int, int>;
    struct Glyph {
        CharacterInfo info;
        int width = 0, height = 0;
        std::vector<unsigned char> alpha; // rows from the top
        int x = 0, y = 0;                 // in the atlas, from the top left
    };
    _TTF_Font* Face(int size, FontStyle style);
    bool Render(char32_t character, int size, FontStyle style, Glyph& glyph);
    bool Place(Glyph& glyph);
    void Rebuild(int size);
    void Blit(Glyph& glyph);

    std::string m_Path;
    int m_FontSize = 16;
    std::map<std::pair<int, int>, _TTF_Font*> m_Faces;
    std::map<Key, Glyph> m_Glyphs;
    std::vector<Key> m_Missing;
    int m_AtlasSize = 256;
    std::vector<unsigned char> m_Atlas;
    int m_CursorX = 1, m_CursorY = 1, m_RowHeight = 0;
    bool m_AtlasDirty = true;
    uint64_t m_Version = 1;
    Asset<Texture2D> m_Texture;
    Asset<Material> m_Material;
    bool m_Failed = false;
};

} // namespace Engine::UI
