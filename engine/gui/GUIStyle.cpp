/*
 * Measures GUI content and turns it into quads for the current repaint pass. The Draw that takes a
 * control id works out the hover, active and focus flags from the subsystem and hands them to the
 * other Draw, which picks a state and adds background, image and text in that order. Measuring and
 * drawing both take their text settings from SettingsFor, so text is drawn with the font, size and
 * style it was measured with. Skin, matrix, tints and clip come from the current GUISubsystem, so
 * its state has to be set up before anything is drawn.
 */
#include "engine/gui/GUIStyle.h"

#include "engine/data/Reflect.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUISubsystem.h"
#include "engine/gui/GUIUtility.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Engine::TextClipping, "Engine.TextClipping") {
    type.Value("Overflow", Self::Overflow).Value("Clip", Self::Clip);
}

// The state record has no source of its own; it is registered with the style that holds it.
ENGINE_TYPE(Engine::GUIStyleState, "Engine.GUIStyleState") {
    type.Field("background", &Self::background).Field("textColor", &Self::textColor);
}

ENGINE_TYPE(Engine::GUIStyle, "Engine.GUIStyle") {
    type.Field("m_Name", &Self::name)
        .Field("m_Normal", &Self::normal)
        .Field("m_Hover", &Self::hover)
        .Field("m_Active", &Self::active)
        .Field("m_Focused", &Self::focused)
        .Field("m_OnNormal", &Self::onNormal)
        .Field("m_OnHover", &Self::onHover)
        .Field("m_OnActive", &Self::onActive)
        .Field("m_OnFocused", &Self::onFocused)
        .Field("m_Border", &Self::border)
        .Field("m_Margin", &Self::margin)
        .Field("m_Padding", &Self::padding)
        .Field("m_Overflow", &Self::overflow)
        .Field("m_FontSize", &Self::fontSize)
        .Field("m_FontStyle", &Self::fontStyle)
        .Field("m_Alignment", &Self::alignment)
        .Field("m_WordWrap", &Self::wordWrap)
        .Field("m_RichText", &Self::richText)
        .Field("m_Clipping", &Self::clipping)
        .Field("m_ContentOffset", &Self::contentOffset)
        .Field("m_FixedWidth", &Self::fixedWidth)
        .Field("m_FixedHeight", &Self::fixedHeight)
        .Field("m_StretchWidth", &Self::stretchWidth)
        .Field("m_StretchHeight", &Self::stretchHeight);
}

namespace Engine {

namespace {

// The rectangle has no height and vertical overflow is allowed, so the text is never limited in
// height. That suits measuring; Draw replaces the rectangle and adds the colour.
UI::TextGenerationSettings SettingsFor(const GUIStyle& style, bool wrap, float width) {
    UI::TextGenerationSettings settings;
    settings.font = style.ResolvedFont();
    settings.fontSize = style.ResolvedFontSize();
    settings.fontStyle = style.fontStyle;
    settings.richText = style.richText;
    settings.alignment = style.alignment;
    settings.horizontalOverflow = wrap ? UI::HorizontalWrapMode::Wrap : UI::HorizontalWrapMode::Overflow;
    settings.verticalOverflow = UI::VerticalWrapMode::Overflow;
    // The width is kept at 1 or more, since padding and an image can use up all the room and leave
    // a negative rest.
    settings.rect = Rect(0.0f, 0.0f, std::max(width, 1.0f), 0.0f);
    return settings;
}

Vector2 ImageSize(const GUIContent& content) {
    if (!content.image) return {};
    return {static_cast<float>(content.image->Width()), static_cast<float>(content.image->Height())};
}

// The result is not clamped: padding larger than the rectangle gives a negative size.
Rect Inset(const Rect& r, const UI::RectOffset& o) {
    return {r.x + static_cast<float>(o.left), r.y + static_cast<float>(o.top),
            r.width - static_cast<float>(o.Horizontal()), r.height - static_cast<float>(o.Vertical())};
}

// Rectangles that do not meet give a size of zero rather than a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A background stretched over the rectangle with its border left unscaled (nine slices). Texture rows run
// bottom to top, so the top of the image is v = 1.
void DrawBackground(GUIDrawList& list, const Rect& r, const Texture2D& texture, const UI::RectOffset& edges,
                    float scale, const Color& tint, const Rect& clip) {
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    // A border wider than the image would sample outside it: it is cut to the image.
    UI::RectOffset border = edges;
    // The left and top edges are served first and the opposite ones get what remains. On an image
    // 8 wide, borders of 6 and 6 become 6 and 2, so the slices never overlap in the texture.
    border.left = std::clamp(border.left, 0, texture.Width());
    border.right = std::clamp(border.right, 0, texture.Width() - border.left);
    border.top = std::clamp(border.top, 0, texture.Height());
    border.bottom = std::clamp(border.bottom, 0, texture.Height() - border.top);
    // Without any border there is nothing to keep unscaled, so a single quad does.
    if (border.Horizontal() == 0 && border.Vertical() == 0) {
        list.AddQuad(r, Vector2(0.0f, 1.0f), Vector2(1.0f, 0.0f), tint, &texture, clip);
        return;
    }
    // Border widths are image pixels multiplied by the GUI scale. For a rectangle from 10 to 110
    // with borders of 2 at scale 2, the cuts fall at 10, 14, 106 and 110.
    const float xs[4] = {r.x, r.x + static_cast<float>(border.left) * scale,
                         r.XMax() - static_cast<float>(border.right) * scale, r.XMax()};
    const float ys[4] = {r.y, r.y + static_cast<float>(border.top) * scale,
                         r.YMax() - static_cast<float>(border.bottom) * scale, r.YMax()};
    const float us[4] = {0.0f, static_cast<float>(border.left) / tw, 1.0f - static_cast<float>(border.right) / tw,
                         1.0f};
    // These run downwards because the top of the image is at 1. With a height of 32 and borders of
    // 20 and 4 they are 1, 0.375, 0.125 and 0.
    const float vs[4] = {1.0f, 1.0f - static_cast<float>(border.top) / th, static_cast<float>(border.bottom) / th,
                         0.0f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Rect piece = Rect::MinMaxRect(xs[column], ys[row], xs[column + 1], ys[row + 1]);
            // Drops the slices of a border that is zero, and the middle ones when the rectangle is
            // too small for both borders.
            if (piece.width <= 0.0f || piece.height <= 0.0f) continue;
            list.AddQuad(piece, Vector2(us[column], vs[row]), Vector2(us[column + 1], vs[row + 1]), tint, &texture,
                         clip);
        }
}

} // namespace

// One shared object, which Draw recognises by its address. A copy of it is treated as an ordinary
// style, and a change made through the reference is seen by every user.
GUIStyle& GUIStyle::None() {
    static GUIStyle none = [] {
        GUIStyle style("none");
        style.stretchWidth = false;
        return style;
    }();
    return none;
}

// The style's own font comes first, then the current skin's, then the default. The result can be
// null when no default font could be loaded, so callers check it. The pointer does not own the
// font.
UI::Font* GUIStyle::ResolvedFont() const {
    if (font) return font.get();
    GUISubsystem& gui = GUISubsystem::Current();
    if (gui.skin && gui.skin->font) return gui.skin->font.get();
    return gui.DefaultFont();
}

// A size of zero or less means the font's own size, or 16 when there is no font at all.
int GUIStyle::ResolvedFontSize() const {
    if (fontSize > 0) return fontSize;
    UI::Font* f = ResolvedFont();
    return f ? f->FontSize() : 16;
}

float GUIStyle::LineHeight() const {
    UI::Font* f = ResolvedFont();
    return f ? static_cast<float>(f->LineHeight(ResolvedFontSize(), fontStyle)) : 0.0f;
}

// The image stands to the left of the text, so widths add up and the larger height counts. A 16 x
// 16 image with text of 40.3 x 13.2 and padding of 6, 6, 3, 3 gives 16 + 41 + 12 = 69 by 16 + 6 =
// 22.
Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    Vector2 size = ImageSize(content);
    if (!content.text.empty()) {
        const UI::TextGenerationSettings settings = SettingsFor(*this, false, 0.0f);
        // Rounded up so that the box is not a fraction narrower than its text.
        size.x += std::ceil(UI::TextGenerator::PreferredWidth(content.text, settings));
        size.y = std::max(size.y, std::ceil(UI::TextGenerator::PreferredHeight(content.text, settings)));
    } else if (!content.image) {
        size.y = 0.0f;
    }
    size.x += static_cast<float>(padding.Horizontal());
    size.y += static_cast<float>(padding.Vertical());
    // Applied after the padding, so a fixed size is that of the whole box and not of its content.
    if (fixedWidth > 0.0f) size.x = fixedWidth;
    if (fixedHeight > 0.0f) size.y = fixedHeight;
    return size;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    if (fixedHeight > 0.0f) return fixedHeight;
    float height = ImageSize(content).y;
    if (!content.text.empty()) {
        // The text gets what padding and image leave over, as in Draw: a width of 100 with 6 + 6
        // padding and a 16 wide image leaves 72.
        const float textWidth = width - static_cast<float>(padding.Horizontal()) - ImageSize(content).x;
        const UI::TextGenerationSettings settings = SettingsFor(*this, wordWrap, textWidth);
        height = std::max(height, std::ceil(UI::TextGenerator::PreferredHeight(content.text, settings)));
    }
    return height + static_cast<float>(padding.Vertical());
}

// Both widths are the same unless the text may wrap. A fixed width or missing text leaves nothing
// to narrow.
void GUIStyle::CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const {
    maxWidth = CalcSize(content).x;
    minWidth = maxWidth;
    if (!wordWrap || fixedWidth > 0.0f || content.text.empty()) return;
    // Wrapped: as narrow as its widest word.
    const UI::TextGenerationSettings settings = SettingsFor(*this, false, 0.0f);
    float widest = 0.0f;
    size_t start = 0;
    const std::string& text = content.text;
    // Splits at spaces and line breaks and measures each word on its own. Separators in a row give
    // empty words, which are skipped; the last word ends at the end of the text.
    while (start < text.size()) {
        size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start)
            widest = std::max(
                widest, UI::TextGenerator::PreferredWidth(std::string_view(text).substr(start, end - start), settings));
        start = end + 1;
    }
    // The limit keeps the minimum from passing the maximum.
    minWidth = std::min(std::ceil(widest) + ImageSize(content).x + static_cast<float>(padding.Horizontal()), maxWidth);
}

// Active beats keyboard focus, which beats hover. The flags pick a state first, and only then is a
// missing background made up for.
const GUIStyleState& GUIStyle::StateFor(bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const {
    const GUIStyleState* chosen = nullptr;
    if (on)
        chosen = isActive ? &onActive : hasKeyboardFocus ? &onFocused : isHover ? &onHover : &onNormal;
    else
        chosen = isActive ? &active : hasKeyboardFocus ? &focused : isHover ? &hover : &normal;
    if (chosen->background) return *chosen;
    // A hovered toggle that is on but has no onHover background shows onNormal's. If that is
    // missing too, the plain normal state is next, and with no background there either the chosen
    // state is returned as it is.
    if (on && onNormal.background) return onNormal;
    return chosen == &normal || !normal.background ? *chosen : normal;
}

void GUIStyle::Draw(const Rect& position, const GUIContent& content, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus) const {
    GUISubsystem& gui = GUISubsystem::Current();
    // Does nothing outside the repaint pass, so controls can call it in every pass without testing
    // for one.
    if (!gui.IsRepaint() || this == &None()) return;
    const GUIStyleState& state = StateFor(isHover, isActive, on, hasKeyboardFocus);
    // The text colour comes from the state asked for, even when it borrows another's background.
    const GUIStyleState& textState = on ? (isActive           ? onActive
                                           : hasKeyboardFocus ? onFocused
                                           : isHover          ? onHover
                                                              : onNormal)
                                        : (isActive           ? active
                                           : hasKeyboardFocus ? focused
                                           : isHover          ? hover
                                                              : normal);
    // Disabled controls are drawn at half opacity, background, image and text alike.
    const float alpha = gui.enabled ? 1.0f : 0.5f;
    const Rect& clip = gui.ClipRect();
    // The matrix's horizontal scale sizes the background borders on both axes.
    const float scale = gui.matrix.m[0];
    if (state.background) {
        const Rect grown(position.x - static_cast<float>(overflow.left), position.y - static_cast<float>(overflow.top),
                         position.width + static_cast<float>(overflow.Horizontal()),
                         position.height + static_cast<float>(overflow.Vertical()));
        Color tint = gui.color * gui.backgroundColor;
        tint.a *= alpha;
        const Rect screen = gui.GUIToScreenRect(grown);
        if (gui.Recorder().Enabled() && tint.a > 0.0f)
            gui.Recorder().AddBackground({Intersect(screen, clip), gui.LastQuadCount() + gui.drawList.QuadCount()});
        DrawBackground(gui.drawList, screen, *state.background, border, scale, tint, clip);
    }
    // Only the content moves with contentOffset. The background has already been placed, and the
    // size of the area does not change.
    Rect area = Inset(position, padding);
    area.x += contentOffset.x;
    area.y += contentOffset.y;
    const Rect textClip = clipping == TextClipping::Clip ? Intersect(clip, gui.GUIToScreenRect(area)) : clip;
    if (content.image) {
        const Vector2 size = ImageSize(content);
        // An image is shrunk to the height of the area but never enlarged, and then centred
        // vertically. At 32 x 32 in an area 16 high it becomes 16 x 16; one 16 high in an area of
        // 24 starts 4 down.
        const float fit = size.y > area.height && size.y > 0.0f ? area.height / size.y : 1.0f;
        const Rect imageRect(area.x, area.y + (area.height - size.y * fit) * 0.5f, size.x * fit, size.y * fit);
        Color tint = gui.color * gui.contentColor;
        tint.a *= alpha;
        gui.drawList.AddQuad(gui.GUIToScreenRect(imageRect), Vector2(0.0f, 1.0f), Vector2(1.0f, 0.0f), tint,
                             content.image.get(), textClip);
        // The text begins where the image ends and has only the remaining width to wrap in.
        area.x += imageRect.width;
        area.width -= imageRect.width;
    }
    if (content.text.empty()) return;
    UI::Font* f = ResolvedFont();
    if (!f) return;
    UI::TextGenerationSettings settings = SettingsFor(*this, wordWrap, area.width);
    // The generator works y up: lay the text out in the mirrored rectangle and mirror it back.
    settings.rect = Rect(area.x, -(area.y + area.height), area.width, area.height);
    Color tint = textState.textColor * gui.color * gui.contentColor;
    tint.a *= alpha;
    settings.color = tint;
    UI::TextGenerator generator;
    if (!generator.Populate(content.text, settings)) return;
    const Texture2D* atlas = f->GetTexture().get();
    const auto& v = generator.Vertices();
    GUIRecorder& recorder = gui.Recorder();
    const bool record = recorder.Enabled() && tint.a > 0.0f;
    GUIRecorder::TextRun run{
        record ? content.text : std::string(), {}, textClip, tint, gui.LastQuadCount() + gui.drawList.QuadCount()};
    // Each glyph is four vertices, of which the first and third are opposite corners and are
    // enough for a quad. The bound skips an incomplete group at the end.
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        const Rect glyph =
            Rect::MinMaxRect(v[i].position.x, -v[i].position.y, v[i + 2].position.x, -v[i + 2].position.y);
        const Rect screen = gui.GUIToScreenRect(glyph);
        gui.drawList.AddQuad(screen, v[i].uv0, v[i + 2].uv0, Color(v[i].color), atlas, textClip);
        if (record) run.glyphs.push_back(screen);
    }
    if (record) recorder.AddText(std::move(run));
}

// An id of 0 stands for no control, so it is never active or focused, although it can still show
// hover. While another control holds the pointer, this one does not light up.
void GUIStyle::Draw(const Rect& position, const GUIContent& content, int controlId, bool on) const {
    GUISubsystem& gui = GUISubsystem::Current();
    const bool isActive = controlId != 0 && gui.hotControl == controlId;
    const bool isHover = gui.enabled && (gui.hotControl == 0 || isActive) && gui.PointerIn(position);
    const bool hasFocus = controlId != 0 && gui.keyboardControl == controlId;
    Draw(position, content, isHover, isActive, on, hasFocus);
}

} // namespace Engine
