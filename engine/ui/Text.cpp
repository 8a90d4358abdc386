/*
 * Turns a string and its style settings into glyph quads textured from the font. Setters ignore
 * equal values and otherwise mark what must be rebuilt; OnPopulateMesh then gathers the settings,
 * lets a TextGenerator lay out the string and copies its vertices. The mesh depends on the font's
 * texture, so the texture version is stored with each build and GeometryStale reports when the two
 * no longer match. Preferred sizes go through the same settings without touching the mesh.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UISubsystem.h"
#include "engine/ui/VertexHelper.h"

namespace Engine::UI {

void Text::SetText(std::string text) {
    if (text == m_Text) return;
    m_Text = std::move(text);
    SetAllDirty();
}

// The default font is looked up on each call and not stored in m_Font, so an unset font follows
// the subsystem's current default. The result can still be null, which callers here test for
// before using the font's texture.
Asset<Font> Text::GetFont() const {
    return m_Font ? m_Font : UISubsystem::Current().DefaultFont();
}

void Text::SetFont(Asset<Font> font) {
    if (font == m_Font) return;
    m_Font = std::move(font);
    SetAllDirty();
}

void Text::SetFontSize(int size) {
    // Zero and negative sizes are refused and the previous size stays in force.
    if (size <= 0) {
        Log::Error("Text: a font size must be above 0; kept " + std::to_string(m_FontSize) + ".", this);
        return;
    }
    if (size == m_FontSize) return;
    m_FontSize = size;
    SetAllDirty();
}

void Text::SetFontStyle(FontStyle style) {
    if (style == m_FontStyle) return;
    m_FontStyle = style;
    SetAllDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == m_Alignment) return;
    m_Alignment = alignment;
    // Alignment moves the lines within the rectangle, so only the vertices are marked, where the
    // other setters mark everything.
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == m_LineSpacing) return;
    m_LineSpacing = spacing;
    SetAllDirty();
}

void Text::SetSupportRichText(bool value) {
    if (value == m_RichText) return;
    m_RichText = value;
    SetAllDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == m_HorizontalOverflow) return;
    m_HorizontalOverflow = mode;
    SetAllDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode == m_VerticalOverflow) return;
    m_VerticalOverflow = mode;
    SetAllDirty();
}

// Uses the same fallback as the mesh, so the texture and the glyph coordinates come from the same
// font.
const Texture* Text::MainTexture() const {
    const Asset<Font> font = GetFont();
    return font ? font->GetTexture().get() : nullptr;
}

TextGenerationSettings Text::GetGenerationSettings(const Rect& rect) const {
    TextGenerationSettings settings;
    // A plain pointer that does not keep the font alive: the settings must not outlive it. Null
    // when there is no font at all.
    settings.font = GetFont().get();
    settings.fontSize = m_FontSize;
    settings.fontStyle = m_FontStyle;
    settings.color = m_Color;
    settings.richText = m_RichText;
    settings.lineSpacing = m_LineSpacing;
    settings.alignment = m_Alignment;
    settings.horizontalOverflow = m_HorizontalOverflow;
    settings.verticalOverflow = m_VerticalOverflow;
    settings.rect = rect;
    return settings;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Asset<Font> font = GetFont();
    // The helper is already cleared, so text without a font leaves an empty mesh.
    if (!font) return;
    TextGenerator generator;
    generator.Populate(m_Text, GetGenerationSettings(GetPixelAdjustedRect()));
    const auto& vertices = generator.Vertices();
    // Four vertices make one glyph quad. The bound skips an incomplete group at the end: 10
    // vertices would give quads at 0 and 4 and leave the last two out. It also keeps an empty
    // result from being indexed.
    for (size_t i = 0; i + 3 < vertices.size(); i += 4)
        vh.AddUIVertexQuad(&vertices[i]);
    // Read after Populate, so that a version change caused by generating this very text does not
    // mark the new mesh as stale.
    m_BuiltFontVersion = font->TextureVersion();
}

// Compares versions only; it rebuilds nothing itself. Without a font there is no mesh to go stale,
// so the answer is false.
bool Text::GeometryStale() const {
    const Asset<Font> font = GetFont();
    return font && font->TextureVersion() != m_BuiltFontVersion;
}

// Passes an empty rectangle, so the element's current size has no influence on the width it asks
// for.
float Text::PreferredWidth() const {
    return TextGenerator::PreferredWidth(m_Text, GetGenerationSettings(Rect()));
}

// Unlike the width, the height depends on where lines wrap, so the current rectangle is passed. A
// width change should therefore be made before the height is asked for.
float Text::PreferredHeight() const {
    const RectTransform* rect = GetRectTransform();
    return TextGenerator::PreferredHeight(m_Text, GetGenerationSettings(rect ? rect->GetRect() : Rect()));
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::FontStyle, "Engine.UI.FontStyle") {
    type.Value("Normal", Self::Normal)
        .Value("Bold", Self::Bold)
        .Value("Italic", Self::Italic)
        .Value("BoldAndItalic", Self::BoldAndItalic);
}

ENGINE_TYPE(Engine::UI::HorizontalWrapMode, "Engine.UI.HorizontalWrapMode") {
    type.Value("Wrap", Self::Wrap).Value("Overflow", Self::Overflow);
}

ENGINE_TYPE(Engine::UI::VerticalWrapMode, "Engine.UI.VerticalWrapMode") {
    type.Value("Truncate", Self::Truncate).Value("Overflow", Self::Overflow);
}

// m_BuiltFontVersion is not registered, as it belongs to the last built mesh and not to the text's
// settings.
ENGINE_TYPE(Engine::UI::Text, "Engine.UI.Text") {
    type.Base<Engine::UI::MaskableGraphic>()
        .Field("m_Text", &Self::m_Text)
        .Field("m_Font", &Self::m_Font)
        .Field("m_FontSize", &Self::m_FontSize)
        .Field("m_FontStyle", &Self::m_FontStyle)
        .Field("m_Alignment", &Self::m_Alignment)
        .Field("m_LineSpacing", &Self::m_LineSpacing)
        .Field("m_RichText", &Self::m_RichText)
        .Field("m_HorizontalOverflow", &Self::m_HorizontalOverflow)
        .Field("m_VerticalOverflow", &Self::m_VerticalOverflow);
}
