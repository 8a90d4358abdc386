#pragma once

#include "engine/core/math/Color32.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/TextGenerationSettings.h"
#include "engine/ui/UIVertex.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

// Lays a text out in a rectangle: rich-text tags (<b>, <i>, <color=#rrggbb[aa] or a name>, <size=n>, each
// closed by its </tag>; anything else shows as written), line breaks at '\n' and, when wrapping, at the
// last space that fits (a word longer than the line breaks where it must). Lines go down from the top by
// the line height x lineSpacing, each aligned on its own; pens start on whole units.
class TextGenerator {
public:
    struct Character {
        char32_t code = 0;
        int size = 0;
        FontStyle style = FontStyle::Normal;
        Color32 color;
    };
    struct Line {
        int start = 0, count = 0; // into Characters()
        float width = 0.0f;
        float height = 0.0f;
    };

    // Four vertices per inked glyph: top left, top right, bottom right, bottom left.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);
    const std::vector<UIVertex>& Vertices() const { return m_Vertices; }
    const std::vector<Line>& Lines() const { return m_Lines; }
    const std::vector<Character>& Characters() const { return m_Characters; }
    // The lines drawn (after truncation).
    int VisibleLineCount() const { return m_VisibleLines; }

    // The size without wrapping (width) or with wrapping at settings.rect.width (height), untruncated.
    static float PreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    static float PreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    static std::vector<Character> Parse(std::string_view text, const TextGenerationSettings& settings);

private:
    void Layout(const TextGenerationSettings& settings, bool wrap);

    std::vector<Character> m_Characters;
    std::vector<Line> m_Lines;
    std::vector<UIVertex> m_Vertices;
    int m_VisibleLines = 0;
};

} // namespace Engine::UI
