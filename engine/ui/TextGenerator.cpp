/*
 * Turns a string into positioned, coloured glyph quads, or only measures it. Parse strips the
 * rich-text tags and gives each remaining character its own size, style and colour; Layout then
 * cuts those characters into lines by their advances; Populate keeps the lines that fit, aligns
 * them and emits the vertices. The two measuring functions run the same Parse and Layout on a
 * local generator, so they leave other generators untouched. Lines refer to characters by index,
 * so the two lists belong together and are replaced together.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace Engine::UI {

namespace {

// Strips one matching pair of quotes, then reads # with 6 or 8 hex digits, or a colour name. An
// empty result makes Parse show the tag as plain text.
std::optional<Color32> ParseColor(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        const std::string hex = value.substr(1);
        // Checked up front because std::stoul throws when it finds no digit and would quietly stop
        // at a bad second one.
        if ((hex.size() != 6 && hex.size() != 8) ||
            !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return std::nullopt;
        auto byte = [&hex](size_t at) { return static_cast<uint8_t>(std::stoul(hex.substr(at, 2), nullptr, 16)); };
        // #ff8000 gives 255, 128, 0 and, having no fourth pair, alpha 255.
        return Color32(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 255);
    }
    struct Named {
        const char* name;
        Color32 color;
    };
    static const Named names[] = {
        {"black", {0, 0, 0, 255}},      {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
        {"green", {0, 128, 0, 255}},    {"lime", {0, 255, 0, 255}},      {"blue", {0, 0, 255, 255}},
        {"yellow", {255, 255, 0, 255}}, {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
        {"grey", {128, 128, 128, 255}}, {"gray", {128, 128, 128, 255}},  {"orange", {255, 165, 0, 255}},
        {"purple", {128, 0, 128, 255}}, {"brown", {165, 42, 42, 255}},
    };
    // The comparison is exact, so Red or a name with a space around it is not found.
    for (const Named& n : names)
        if (value == n.name) return n.color;
    return std::nullopt;
}

// Tags are plain ASCII, so any other character may become a question mark: no known tag contains
// one, and the tag then shows as written.
std::string Narrow(std::u32string_view s) {
    std::string out;
    for (char32_t c : s)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// Bit 1 is bold and bit 2 italic. They are only added to the base style, so closing a tag cannot
// remove a style that the settings ask for.
FontStyle Combine(FontStyle base, int bold, int italic) {
    int bits = static_cast<int>(base);
    if (bold > 0) bits |= 1;
    if (italic > 0) bits |= 2;
    return static_cast<FontStyle>(bits);
}

} // namespace

// Walks the decoded text once, with counters for bold and italic and stacks for colour and size.
// Tags of different kinds need not nest properly, since each kind is tracked on its own.
std::vector<TextGenerator::Character> TextGenerator::Parse(std::string_view text,
                                                           const TextGenerationSettings& settings) {
    const std::u32string chars = Font::DecodeUtf8(text);
    std::vector<Character> out;
    int bold = 0, italic = 0;
    // The bottom entry is the value from the settings. Closing tags pop only while more than one
    // entry is left, so back() is valid throughout.
    std::vector<Color32> colors{Color32(settings.color)};
    std::vector<int> sizes{settings.fontSize};
    for (size_t i = 0; i < chars.size(); ++i) {
        if (settings.richText && chars[i] == U'<') {
            // The tag runs to the nearest '>'. If it is unknown, only the '<' is emitted and
            // scanning goes on right after it, so a real tag further on is still found.
            const size_t close = chars.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                const std::string tag = Narrow(std::u32string_view(chars).substr(i + 1, close - i - 1));
                bool known = true;
                // Counted instead of switched, so in <b>x<b>y</b>z</b> the z is still bold.
                if (tag == "b")
                    ++bold;
                else if (tag == "/b" && bold > 0)
                    --bold;
                else if (tag == "i")
                    ++italic;
                else if (tag == "/i" && italic > 0)
                    --italic;
                else if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6)))
                    colors.push_back(*ParseColor(tag.substr(6)));
                else if (tag == "/color" && colors.size() > 1)
                    colors.pop_back();
                else if (tag.rfind("size=", 0) == 0 && tag.size() > 5 &&
                         std::all_of(tag.begin() + 5, tag.end(),
                                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
                         std::stoi(tag.substr(5)) > 0)
                    sizes.push_back(std::stoi(tag.substr(5)));
                else if (tag == "/size" && sizes.size() > 1)
                    sizes.pop_back();
                else
                    known = false;
                if (known) {
                    // The loop's own increment then steps over the '>'.
                    i = close;
                    continue;
                }
            }
        }
        // Dropped so that a "\r\n" pair makes one line break.
        if (chars[i] == U'\r') continue;
        out.push_back({chars[i], sizes.back(), Combine(settings.fontStyle, bold, italic), colors.back()});
    }
    return out;
}

// Splits m_Characters into m_Lines. The characters must be parsed already and the font must not be
// null, which the callers check first.
void TextGenerator::Layout(const TextGenerationSettings& settings, bool wrap) {
    m_Lines.clear();
    Font* font = settings.font;
    // Runs parallel to m_Characters. Newlines and characters the font has no info for stay at 0.
    std::vector<float> advance(m_Characters.size(), 0.0f);
    for (size_t i = 0; i < m_Characters.size(); ++i) {
        const Character& c = m_Characters[i];
        if (c.code == U'\n') continue;
        // Each glyph is requested in its own size and style before its info is read. Populate
        // makes no requests itself and relies on these.
        font->RequestCharactersInTexture(std::u32string_view(&c.code, 1), c.size, c.style);
        CharacterInfo info;
        if (font->GetCharacterInfo(c.code, info, c.size, c.style)) advance[i] = static_cast<float>(info.advance);
    }
    const float maxWidth = settings.rect.width;
    const int count = static_cast<int>(m_Characters.size());
    auto lineHeight = [&](int start, int n) {
        int height = 0;
        for (int k = start; k < start + n; ++k)
            height = std::max(height, font->LineHeight(m_Characters[static_cast<size_t>(k)].size,
                                                       m_Characters[static_cast<size_t>(k)].style));
        // An empty line has no character to measure, so it takes the height of the settings' font,
        // whatever size tag is open there.
        if (n == 0) height = font->LineHeight(settings.fontSize, settings.fontStyle);
        return static_cast<float>(height);
    };
    auto push = [&](int start, int end, float width) {
        m_Lines.push_back({start, end - start, width, lineHeight(start, end - start)});
    };
    int start = 0;
    float width = 0.0f;
    // The last space seen in the current line, or -1, and the line's width up to but not including
    // it.
    int lastSpace = -1;
    float widthBeforeSpace = 0.0f;
    for (int i = 0; i < count; ++i) {
        const char32_t code = m_Characters[static_cast<size_t>(i)].code;
        if (code == U'\n') {
            push(start, i, width);
            start = i + 1;
            width = 0.0f;
            lastSpace = -1;
            continue;
        }
        const float a = advance[static_cast<size_t>(i)];
        // With a width of 50 and advances of 10, "aaa bbb" first overflows at the second b (50 +
        // 10). The line ends at the space with width 30, and the next one starts at the first b
        // with width 10. A space never causes a break, and i > start keeps at least one character
        // on each line, however narrow the rectangle.
        if (wrap && code != U' ' && width + a > maxWidth && i > start) {
            if (lastSpace >= start) {
                push(start, lastSpace, widthBeforeSpace);
                start = lastSpace + 1;
                width = 0.0f;
                // The characters after the space move to the new line, so their width is added up
                // again; the current one is added below.
                for (int k = start; k < i; ++k)
                    width += advance[static_cast<size_t>(k)];
            } else {
                push(start, i, width);
                // No space to break at, so the word is split and this character opens the next
                // line.
                start = i;
                width = 0.0f;
            }
            lastSpace = -1;
        }
        if (code == U' ') {
            lastSpace = i;
            widthBeforeSpace = width;
        }
        width += a;
    }
    // Runs even when nothing is left, so an empty text has one empty line and a trailing newline
    // adds one.
    push(start, count, width);
}

// Returns false with all results empty when there is no font or the size is not positive.
// Otherwise returns true, even if no line fits.
bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
    m_Vertices.clear();
    m_Lines.clear();
    m_VisibleLines = 0;
    m_Characters.clear();
    if (!settings.font || settings.fontSize <= 0) return false;
    m_Characters = Parse(text, settings);
    Layout(settings, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
    const Rect& r = settings.rect;
    // Line tops below the first, and what is kept.
    std::vector<float> offsets;
    float offset = 0.0f, total = 0.0f;
    for (const Line& line : m_Lines) {
        // The half unit absorbs rounding. In a height of 40 with lines of 16 and spacing 1, the
        // bottoms at 16 and 32 are kept and the one at 48 is dropped with all that follow.
        if (settings.verticalOverflow == VerticalWrapMode::Truncate && offset + line.height > r.height + 0.5f) break;
        offsets.push_back(offset);
        // Spacing counts between lines but not after the last: two lines of 16 with spacing 1.5
        // give 24 + 16 = 40.
        total = offset + line.height;
        offset += line.height * settings.lineSpacing;
    }
    m_VisibleLines = static_cast<int>(offsets.size());
    // Y grows upwards. For a total of 40 in a height of 100, middle alignment starts 30 below the
    // top edge. A total above the height makes the term negative, so the text spills over evenly.
    const float top = r.YMax() - (r.height - total) * VerticalAlignment(settings.alignment);
    Font* font = settings.font;
    for (int l = 0; l < m_VisibleLines; ++l) {
        const Line& line = m_Lines[static_cast<size_t>(l)];
        // The largest ascent sets the baseline, so characters of mixed sizes stand on one line.
        int ascent = 0;
        for (int k = line.start; k < line.start + line.count; ++k)
            ascent = std::max(ascent, font->Ascent(m_Characters[static_cast<size_t>(k)].size,
                                                   m_Characters[static_cast<size_t>(k)].style));
        const float baseline = std::round(top - offsets[static_cast<size_t>(l)] - static_cast<float>(ascent));
        // For a line wrapped at a space, the width leaves that space out, so it does not shift
        // centred or right-aligned text.
        float pen = std::round(r.XMin() + (r.width - line.width) * HorizontalAlignment(settings.alignment));
        for (int k = line.start; k < line.start + line.count; ++k) {
            const Character& c = m_Characters[static_cast<size_t>(k)];
            CharacterInfo info;
            // Skipped without moving the pen, which agrees with the advance of 0 in Layout.
            if (!font->GetCharacterInfo(c.code, info, c.size, c.style)) continue;
            if (info.HasInk()) {
                const float x0 = pen + static_cast<float>(info.minX), x1 = pen + static_cast<float>(info.maxX);
                const float y0 = baseline + static_cast<float>(info.minY),
                            y1 = baseline + static_cast<float>(info.maxY);
                // The corners and the uvs must keep the same order, as they are paired by index.
                const Vector3 corners[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
                const Vector2 uvs[4] = {info.uvTopLeft, info.uvTopRight, info.uvBottomRight, info.uvBottomLeft};
                for (int v = 0; v < 4; ++v) {
                    UIVertex vertex;
                    vertex.position = corners[v];
                    vertex.uv0 = uvs[v];
                    vertex.color = c.color;
                    m_Vertices.push_back(vertex);
                }
            }
            // Also done for glyphs without ink, such as spaces.
            pen += static_cast<float>(info.advance);
        }
    }
    return true;
}

// The widest line when only newlines break the text; the width of settings.rect plays no part.
float TextGenerator::PreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    if (!settings.font || settings.fontSize <= 0) return 0.0f;
    TextGenerator generator;
    generator.m_Characters = Parse(text, settings);
    generator.Layout(settings, false);
    float width = 0.0f;
    for (const Line& line : generator.m_Lines)
        width = std::max(width, line.width);
    return width;
}

// Adds up heights as Populate does but drops no line, so the result can exceed the height of
// settings.rect.
float TextGenerator::PreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    if (!settings.font || settings.fontSize <= 0) return 0.0f;
    TextGenerator generator;
    generator.m_Characters = Parse(text, settings);
    generator.Layout(settings, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
    float offset = 0.0f, total = 0.0f;
    for (const Line& line : generator.m_Lines) {
        total = offset + line.height;
        offset += line.height * settings.lineSpacing;
    }
    return total;
}

} // namespace Engine::UI
