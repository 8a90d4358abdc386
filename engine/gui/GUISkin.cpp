/*
 * Builds the built-in GUI skin in code and looks styles up by name. CreateDefault runs one helper
 * for each family of controls, and these fill the skin's styles with small generated textures,
 * offsets and text colours. The vertical and derived styles are copies of a finished style with a
 * few values changed, so inside a helper the source has to be complete before it is copied.
 * Lookups go through ForEachStandard, whose fixed order also pairs each style with its standard
 * name after a load.
 */
#include "engine/gui/GUISkin.h"

#include "engine/data/Reflect.h"
#include "engine/gui/GUISubsystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

#include <algorithm>
#include <cctype>

// The strings are the keys of the stored data and are independent of the C++ names, as
// m_ScrollView and m_CustomStyles show. A member can be renamed freely, but changing a key cuts it
// off from data already saved under the old one.
ENGINE_TYPE(Engine::GUISkin, "Engine.GUISkin") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_box", &Self::box)
        .Field("m_button", &Self::button)
        .Field("m_toggle", &Self::toggle)
        .Field("m_label", &Self::label)
        .Field("m_textField", &Self::textField)
        .Field("m_textArea", &Self::textArea)
        .Field("m_window", &Self::window)
        .Field("m_horizontalSlider", &Self::horizontalSlider)
        .Field("m_horizontalSliderThumb", &Self::horizontalSliderThumb)
        .Field("m_verticalSlider", &Self::verticalSlider)
        .Field("m_verticalSliderThumb", &Self::verticalSliderThumb)
        .Field("m_horizontalScrollbar", &Self::horizontalScrollbar)
        .Field("m_horizontalScrollbarThumb", &Self::horizontalScrollbarThumb)
        .Field("m_verticalScrollbar", &Self::verticalScrollbar)
        .Field("m_verticalScrollbarThumb", &Self::verticalScrollbarThumb)
        .Field("m_ScrollView", &Self::scrollView)
        .Field("m_CustomStyles", &Self::customStyles);
}

namespace Engine {

namespace {

// Comparing the lengths first keeps std::equal from reading past the end of b. The casts matter
// because tolower is undefined for a negative char. Case is folded byte by byte.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A square fill with a one-pixel edge, large enough for the style's border (the software renderer needs
// at least 4 x 4).
Asset<Texture2D> Fill(const Color& fill, const Color& edge, int size = 8) {
    auto texture = Texture2D::Create(size, size);
    // Pixels are stored row by row, so (x, y) sits at y * size + x. At the default size of 8 the
    // loop recolours the 28 outer pixels and leaves the inner 6 x 6 in the fill colour.
    std::vector<Color> pixels(static_cast<size_t>(size * size), fill);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (x == 0 || y == 0 || x == size - 1 || y == size - 1) pixels[static_cast<size_t>(y * size + x)] = edge;
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

// Drawing takes the text colour from the exact state asked for, even when the background is
// borrowed from another state. A state left out here would therefore show its text in the default
// black.
void AllText(GUIStyle& style, const Color& color) {
    for (GUIStyleState* s : {&style.normal, &style.hover, &style.active, &style.focused, &style.onNormal,
                             &style.onHover, &style.onActive, &style.onFocused})
        s->textColor = color;
}

// The arguments go left, right, top, bottom, not clockwise as in CSS.
UI::RectOffset Offset(int left, int right, int top, int bottom) {
    return UI::RectOffset{left, right, top, bottom};
}

// The box, the button and the toggle, which is a button with its text on the left.
void StyleBoxAndButtons(GUISkin& skin, const Color& text, const Color& edge) {
    GUIStyle& box = skin.box;
    box.normal.background = Fill(Color(0.12f, 0.12f, 0.14f, 0.85f), edge);
    box.border = Offset(2, 2, 2, 2);
    box.padding = Offset(4, 4, 4, 4);
    box.margin = Offset(4, 4, 4, 4);
    box.alignment = UI::TextAnchor::UpperCenter;
    AllText(box, text);

    GUIStyle& button = skin.button;
    button.normal.background = Fill(Color(0.28f, 0.28f, 0.32f, 1.0f), edge);
    button.hover.background = Fill(Color(0.38f, 0.38f, 0.44f, 1.0f), edge);
    button.active.background = Fill(Color(0.18f, 0.36f, 0.62f, 1.0f), edge);
    // The on states show a toggle that is set. The focused states get no background here, so
    // StateFor lends them the one of normal or onNormal.
    button.onNormal.background = Fill(Color(0.22f, 0.45f, 0.75f, 1.0f), edge);
    button.onHover.background = Fill(Color(0.28f, 0.52f, 0.82f, 1.0f), edge);
    // Both states hold the same texture, so repainting its pixels would change both.
    button.onActive.background = button.active.background;
    button.border = Offset(2, 2, 2, 2);
    button.padding = Offset(6, 6, 3, 3);
    button.margin = Offset(4, 4, 4, 4);
    button.alignment = UI::TextAnchor::MiddleCenter;
    button.clipping = TextClipping::Clip;
    AllText(button, text);

    GUIStyle& toggle = skin.toggle;
    // The copy takes everything from the finished button, its name included, and shares its
    // textures. Without the new name below, a lookup of "toggle" would find no standard style and
    // GetStyle would hand out the label.
    toggle = button;
    toggle.name = "toggle";
    toggle.alignment = UI::TextAnchor::MiddleLeft;
}

// The label and the text fields; a text area is a wrapping text field.
void StyleText(GUISkin& skin, const Color& text, const Color& edge) {
    GUIStyle& label = skin.label;
    label.padding = Offset(2, 2, 3, 3);
    label.margin = Offset(4, 4, 4, 4);
    label.wordWrap = true;
    AllText(label, text);

    GUIStyle& field = skin.textField;
    field.normal.background = Fill(Color(0.08f, 0.08f, 0.09f, 1.0f), edge);
    // Only the edge colour really tells a focused field from an idle one; the fill is nearly the
    // same.
    field.focused.background = Fill(Color(0.08f, 0.08f, 0.12f, 1.0f), Color(0.3f, 0.55f, 0.9f, 1.0f));
    field.hover.background = field.normal.background;
    field.border = Offset(2, 2, 2, 2);
    field.padding = Offset(3, 3, 3, 3);
    field.margin = Offset(4, 4, 4, 4);
    field.alignment = UI::TextAnchor::MiddleLeft;
    field.clipping = TextClipping::Clip;
    AllText(field, text);
    // Copied once the field is complete, so later changes to the text field do not reach the text
    // area.
    skin.textArea = field;
    skin.textArea.name = "textarea";
    skin.textArea.wordWrap = true;
    skin.textArea.alignment = UI::TextAnchor::UpperLeft;
}

// The window, its title in the top border.
void StyleWindow(GUISkin& skin, const Color& text, const Color& edge) {
    GUIStyle& window = skin.window;
    // The texture is 32 pixels wide and high because the top border below takes 20 and the bottom
    // one 4, which leaves 8 rows to stretch. In the default 8 x 8 image the top border would be
    // cut down to 8.
    window.normal.background = Fill(Color(0.1f, 0.1f, 0.12f, 0.92f), edge, 32);
    // A window is drawn with its focus as the on flag, so this is the look of the focused window.
    window.onNormal.background = Fill(Color(0.12f, 0.12f, 0.16f, 0.96f), Color(0.4f, 0.6f, 0.9f, 1.0f), 32);
    window.border = Offset(4, 4, 20, 4);
    window.padding = Offset(8, 8, 22, 8);
    window.margin = Offset(0, 0, 0, 0);
    window.alignment = UI::TextAnchor::UpperCenter;
    // The title is laid out inside the padding like other content, so it would start 22 units
    // down, where the window's controls begin. Moving it up by 19 puts it 3 units below the top
    // edge. The controls are not affected, as their layout uses the padding alone.
    window.contentOffset = Vector2(0.0f, -19.0f);
    AllText(window, text);
}

// The sliders and their thumbs, the vertical ones turned from the horizontal.
void StyleSliders(GUISkin& skin, const Color& edge) {
    GUIStyle& slider = skin.horizontalSlider;
    slider.normal.background = Fill(Color(0.2f, 0.2f, 0.22f, 1.0f), edge);
    slider.border = Offset(2, 2, 2, 2);
    slider.margin = Offset(4, 4, 4, 4);
    slider.fixedHeight = 14.0f;
    GUIStyle& thumb = skin.horizontalSliderThumb;
    thumb.normal.background = Fill(Color(0.7f, 0.7f, 0.75f, 1.0f), edge);
    thumb.hover.background = Fill(Color(0.8f, 0.8f, 0.85f, 1.0f), edge);
    thumb.active.background = Fill(Color(0.4f, 0.6f, 0.95f, 1.0f), edge);
    thumb.border = Offset(2, 2, 2, 2);
    thumb.fixedWidth = 12.0f;
    thumb.fixedHeight = 14.0f;
    thumb.stretchWidth = false;
    skin.verticalSlider = slider;
    skin.verticalSlider.name = "verticalslider";
    // Zero lifts the fixed height copied from the horizontal slider. Otherwise the vertical one
    // would be held to 14 x 14 instead of growing along its length.
    skin.verticalSlider.fixedHeight = 0.0f;
    skin.verticalSlider.fixedWidth = 14.0f;
    skin.verticalSliderThumb = thumb;
    skin.verticalSliderThumb.name = "verticalsliderthumb";
}

// The scroll bars and their thumbs, the vertical ones turned from the horizontal.
void StyleScrollbars(GUISkin& skin, const Color& edge) {
    GUIStyle& hbar = skin.horizontalScrollbar;
    hbar.normal.background = Fill(Color(0.15f, 0.15f, 0.17f, 1.0f), edge);
    hbar.border = Offset(2, 2, 2, 2);
    hbar.fixedHeight = 12.0f;
    // The thumb has a normal background only, so it looks the same when hovered or dragged. Its
    // width stays unfixed, which leaves its length to whoever draws it.
    skin.horizontalScrollbarThumb.normal.background = Fill(Color(0.55f, 0.55f, 0.6f, 1.0f), edge);
    skin.horizontalScrollbarThumb.border = Offset(2, 2, 2, 2);
    skin.horizontalScrollbarThumb.fixedHeight = 12.0f;
    skin.verticalScrollbar = hbar;
    skin.verticalScrollbar.name = "verticalscrollbar";
    skin.verticalScrollbar.fixedHeight = 0.0f;
    skin.verticalScrollbar.fixedWidth = 12.0f;
    skin.verticalScrollbar.stretchWidth = false;
    skin.verticalScrollbarThumb = skin.horizontalScrollbarThumb;
    skin.verticalScrollbarThumb.name = "verticalscrollbarthumb";
    // The axes swap: the length along the bar becomes free and the thickness across it is fixed at
    // 12.
    skin.verticalScrollbarThumb.fixedHeight = 0.0f;
    skin.verticalScrollbarThumb.fixedWidth = 12.0f;
    skin.scrollView.stretchHeight = true;
}

} // namespace

GUISkin::GUISkin() = default;

// The order of this list is a contract with the names table in OnAfterLoad, which is matched by
// position. A style added, removed or moved here needs the same change there.
template <class Visit> void GUISkin::ForEachStandard(Visit&& visit) {
    for (GUIStyle* s : {&box, &button, &toggle, &label, &textField, &textArea, &window, &horizontalSlider,
                        &horizontalSliderThumb, &verticalSlider, &verticalSliderThumb, &horizontalScrollbar,
                        &horizontalScrollbarThumb, &verticalScrollbar, &verticalScrollbarThumb, &scrollView})
        visit(*s);
}

// The visit cannot stop early, so the test of found keeps the first match. Standard styles win
// over a custom style of the same name. The pointer leads into the skin itself, and one to a
// custom style dangles once customStyles reallocates.
GUIStyle* GUISkin::FindStyle(std::string_view styleName) {
    GUIStyle* found = nullptr;
    ForEachStandard([&](GUIStyle& s) {
        if (!found && SameName(s.name, styleName)) found = &s;
    });
    if (found) return found;
    for (GUIStyle& s : customStyles)
        if (SameName(s.name, styleName)) return &s;
    return nullptr;
}

// With an unknown name the caller holds the real label style, so writing through the reference
// changes every label drawn with this skin.
GUIStyle& GUISkin::GetStyle(std::string_view styleName) {
    GUIStyle* found = FindStyle(styleName);
    return found ? *found : label;
}

void GUISkin::OnAfterLoad() {
    // A skin file may leave out the standard names; the lookups go by them.
    static const char* const names[] = {"box",
                                        "button",
                                        "toggle",
                                        "label",
                                        "textfield",
                                        "textarea",
                                        "window",
                                        "horizontalslider",
                                        "horizontalsliderthumb",
                                        "verticalslider",
                                        "verticalsliderthumb",
                                        "horizontalscrollbar",
                                        "horizontalscrollbarthumb",
                                        "verticalscrollbar",
                                        "verticalscrollbarthumb",
                                        "scrollview"};
    size_t i = 0;
    ForEachStandard([&](GUIStyle& s) {
        if (s.name.empty()) s.name = names[i];
        // The index advances for named styles too, so names stay matched by position. If the data
        // names the box but not the button, i is 1 at the button and it still gets "button".
        ++i;
    });
}

// The reference is to the handle kept by the current subsystem, so a caller that outlives the
// subsystem has to copy it.
const Asset<GUISkin>& GUISkin::Default() {
    return GUISubsystem::Current().DefaultSkin();
}

// The skin's font stays unset, so its text falls through to the subsystem's default font. Each
// call generates new textures, which makes the result independent of the shared default skin.
Asset<GUISkin> GUISkin::CreateDefault() {
    auto skin = std::make_shared<GUISkin>();
    skin->SetName("DefaultSkin");
    const Color text(0.92f, 0.92f, 0.92f, 1.0f);
    const Color edge(0.55f, 0.55f, 0.6f, 1.0f);

    StyleBoxAndButtons(*skin, text, edge);
    StyleText(*skin, text, edge);
    StyleWindow(*skin, text, edge);
    StyleSliders(*skin, edge);
    StyleScrollbars(*skin, edge);
    return skin;
}

} // namespace Engine
