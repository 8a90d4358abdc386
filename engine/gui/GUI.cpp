/*
 * Implements an immediate-mode GUI: the caller's code runs again for each event, and a control
 * does the part that event asks for, then returns its new value for the caller to keep. An
 * interactive control checks InPass, takes an id, switches on the event type as seen by that id,
 * and finally records itself. What must last between passes, such as the hot control, keyboard
 * focus, colours and pending scroll positions, lives in the GUISubsystem behind G(). A press
 * stores the control's id as hot, and later drags and the release are matched against it. Groups
 * and scroll views nest, so each must be closed in reverse order of opening.
 */
#include "engine/gui/GUI.h"

#include "engine/core/Log.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/GUISubsystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Hints of the controls' ids (any distinct numbers do).
enum Hint : int {
    ButtonHint = 0x42544e00,
    RepeatHint,
    ToggleHint,
    SliderHint,
    GridHint,
    FieldHint,
    ScrollHint,
    ScrollbarHint,
};

GUISubsystem& G() {
    return GUISubsystem::Current();
}

// Only the first failed call is logged: the static flag is never cleared, so code that misuses the
// GUI every frame does not flood the log. Later failures just return false.
bool InPass() {
    GUISubsystem& g = G();
    if (g.inPass && g.container) return true;
    static bool reported = false;
    if (!reported) Log::Error("GUI: GUI functions can only be called inside OnGUI");
    reported = true;
    return false;
}

// The short overloads call this before their full overload has checked InPass, so it can run
// outside a pass.
GUISkin& Skin() {
    GUISubsystem& g = G();
    return g.skin ? *g.skin : *g.DefaultSkin();
}

// The pointer rules every pressable control shares: a press inside takes the hot control, drags and the
// release go to the control holding it, and the release frees it. Each answers whether the event was its.
bool TakeHotControl(GUISubsystem& g, int id, const Rect& position) {
    // A disabled control leaves the press unused, so another control under the pointer can still
    // take it. Where controls overlap, the one called first wins, because the event then reads
    // Used for the rest.
    if (!g.enabled || !g.PointerIn(position)) return false;
    g.hotControl = id;
    g.event.Use();
    return true;
}

// Like ReleaseHotControl, this looks at neither the pointer nor the enabled flag, so a control
// keeps its drag outside its rect and still lets go if it is disabled while held.
bool UseIfHot(GUISubsystem& g, int id) {
    if (g.hotControl != id) return false;
    g.event.Use();
    return true;
}

bool ReleaseHotControl(GUISubsystem& g, int id) {
    if (g.hotControl != id) return false;
    g.hotControl = 0;
    g.event.Use();
    return true;
}

// Counts code points by skipping continuation bytes, which have the form 10xxxxxx: the two bytes
// C3 A9 count as one.
size_t Utf8Length(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Writes the lead byte first, then six bits per continuation byte. U+20AC takes the last branch
// and becomes E2 82 AC.
void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Press inside, release: true at the release when the pointer is still inside.
bool DoButton(int id, const Rect& position, const GUIContent& content, const GUIStyle& style, bool on,
              const char* kind) {
    GUISubsystem& g = G();
    GUIEvent& e = g.event;
    bool clicked = false;
    switch (e.GetTypeForControl(id)) {
        case EventType::MouseDown:
            TakeHotControl(g, id, position);
            break;
        case EventType::MouseUp:
            // The release frees the control even when the pointer has left it; only the click
            // depends on the position.
            if (ReleaseHotControl(g, id)) clicked = g.PointerIn(position);
            break;
        case EventType::MouseDrag:
            UseIfHot(g, id);
            break;
        case EventType::Repaint:
            style.Draw(position, content, id, on);
            break;
        default:
            break;
    }
    g.Record(kind, position, content.text, on, id);
    // The flag is only raised here, never lowered, so a caller who wants to watch a few controls
    // clears it with SetChanged(false) before them.
    if (clicked) g.changed = true;
    return clicked;
}

// A scrollbar's value between low and high - size (the visible part); a press on the thumb drags it, a
// press on the track centres the thumb on the pointer.
float Scrollbar(int id, const Rect& r, float value, float size, float low, float high, bool vertical,
                const GUIStyle& track, const GUIStyle& thumbStyle) {
    GUISubsystem& g = G();
    GUIEvent& e = g.event;
    // The floor keeps the divisions below away from zero when high equals low.
    const float range = std::max(high - low, 1.0e-6f);
    const float length = vertical ? r.height : r.width;
    // With length 100, size 50 and range 200 the thumb is 25 long; with range 2000 it would be 2.5
    // and is raised to 12. The inner min keeps the lower bound from passing the upper one on a bar
    // shorter than 12, which std::clamp does not allow.
    const float thumbLength = std::clamp(length * size / range, std::min(12.0f, length), length);
    const float travel = std::max(length - thumbLength, 0.0f);
    // How far the value can move, matched to the thumb's travel: in the example 200 - 50 = 150
    // units over 75 pixels.
    const float span = std::max(range - size, 1.0e-6f);
    auto thumbRect = [&](float v) {
        const float at = travel * std::clamp((v - low) / span, 0.0f, 1.0f);
        return vertical ? Rect(r.x, r.y + at, r.width, thumbLength) : Rect(r.x + at, r.y, thumbLength, r.height);
    };
    auto valueAt = [&](float pointer) {
        const float start = vertical ? r.y : r.x;
        // Half the thumb is taken off so that its middle lands on the pointer: at 50 pixels, (50 -
        // 12.5) / 75 = 0.5, which gives 75 when low is 0.
        const float t = travel > 0.0f ? std::clamp((pointer - start - thumbLength * 0.5f) / travel, 0.0f, 1.0f) : 0.0f;
        return low + t * span;
    };
    const Vector2 mouse = e.MousePosition();
    switch (e.GetTypeForControl(id)) {
        case EventType::MouseDown:
            // TakeHotControl has to come first in the condition, as it must also claim a press on
            // the thumb. Such a press leaves the value alone, so the thumb does not jump.
            if (TakeHotControl(g, id, r) && !thumbRect(value).Contains(mouse))
                value = valueAt(vertical ? mouse.y : mouse.x);
            break;
        case EventType::MouseDrag:
            if (UseIfHot(g, id)) {
                const Vector2 d = e.Delta();
                // The drag is relative: each pixel moves the value by span / travel, 2 units in
                // the example. The upper bound is held at low or above because size may exceed the
                // whole range.
                value = std::clamp(value + (vertical ? d.y : d.x) * (travel > 0.0f ? span / travel : 0.0f), low,
                                   std::max(low, high - size));
            }
            break;
        case EventType::MouseUp:
            ReleaseHotControl(g, id);
            break;
        case EventType::Repaint:
            track.Draw(r, GUIContent::None(), id);
            thumbStyle.Draw(thumbRect(value), GUIContent::None(), id);
            break;
        default:
            break;
    }
    return value;
}

} // namespace

const Asset<GUISkin>& GUI::GetSkin() {
    GUISubsystem& g = G();
    return g.skin ? g.skin : g.DefaultSkin();
}

// A null skin puts the default one back.
void GUI::SetSkin(Asset<GUISkin> skin) {
    GUISubsystem& g = G();
    g.skin = skin ? std::move(skin) : g.DefaultSkin();
}

Color GUI::GetColor() {
    return G().color;
}
void GUI::SetColor(const Color& color) {
    G().color = color;
}
Color GUI::GetContentColor() {
    return G().contentColor;
}
void GUI::SetContentColor(const Color& color) {
    G().contentColor = color;
}
Color GUI::GetBackgroundColor() {
    return G().backgroundColor;
}
void GUI::SetBackgroundColor(const Color& color) {
    G().backgroundColor = color;
}
bool GUI::GetEnabled() {
    return G().enabled;
}
void GUI::SetEnabled(bool enabled) {
    G().enabled = enabled;
}
bool GUI::GetChanged() {
    return G().changed;
}
void GUI::SetChanged(bool changed) {
    G().changed = changed;
}
int GUI::GetDepth() {
    return G().changedDepth;
}
// The depth is only noted in changedDepth; nothing is reordered during this call.
void GUI::SetDepth(int depth) {
    G().changedDepth = depth;
}
const Matrix4x4& GUI::GetMatrix() {
    return G().matrix;
}
void GUI::SetMatrix(const Matrix4x4& matrix) {
    GUISubsystem& g = G();
    // The inverse is worked out before anything is stored, so a refused matrix changes neither
    // field and matrix and inverseMatrix stay a pair.
    const Matrix4x4 inverse = matrix.Inverse();
    if (!std::isfinite(inverse.m[0]) || !std::isfinite(inverse.m[5])) {
        Log::Error("GUI: the GUI matrix must be invertible; it is left as it was");
        return;
    }
    g.matrix = matrix;
    g.inverseMatrix = inverse;
}

void GUI::Label(const Rect& position, const GUIContent& content) {
    Label(position, content, Skin().label);
}

// Takes no control id and no input: it draws in the repaint pass alone but is recorded in
// whichever pass runs.
void GUI::Label(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    if (!InPass()) return;
    GUISubsystem& g = G();
    if (g.IsRepaint()) style.Draw(position, content, false, false, false, false);
    g.Record("Label", position, content.text);
}

void GUI::Box(const Rect& position, const GUIContent& content) {
    Box(position, content, Skin().box);
}

void GUI::Box(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    if (!InPass()) return;
    GUISubsystem& g = G();
    if (g.IsRepaint()) style.Draw(position, content, false, false, false, false);
    g.Record("Box", position, content.text);
}

void GUI::DrawTexture(const Rect& position, const Asset<Texture2D>& image) {
    // A null image is skipped silently, without a record.
    if (!InPass() || !image) return;
    GUISubsystem& g = G();
    if (g.IsRepaint()) {
        Color tint = g.color;
        // Disabled textures are drawn at half their opacity.
        if (!g.enabled) tint.a *= 0.5f;
        g.drawList.AddQuad(g.GUIToScreenRect(position), Vector2(0.0f, 1.0f), Vector2(1.0f, 0.0f), tint, image.get(),
                           g.ClipRect());
    }
    g.Record("Texture", position, image->Name());
}

bool GUI::Button(const Rect& position, const GUIContent& content) {
    return Button(position, content, Skin().button);
}

bool GUI::Button(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    if (!InPass()) return false;
    // The id is requested in every pass, whatever the event, because press and release come in
    // separate passes and must find the same id.
    return DoButton(G().NextControlId(ButtonHint, FocusType::Passive), position, content, style, false, "Button");
}

bool GUI::RepeatButton(const Rect& position, const GUIContent& content) {
    return RepeatButton(position, content, Skin().button);
}

bool GUI::RepeatButton(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    if (!InPass()) return false;
    GUISubsystem& g = G();
    const int id = g.NextControlId(RepeatHint, FocusType::Passive);
    GUIEvent& e = g.event;
    bool held = false;
    switch (e.GetTypeForControl(id)) {
        case EventType::MouseDown:
            TakeHotControl(g, id, position);
            break;
        case EventType::MouseUp:
            ReleaseHotControl(g, id);
            break;
        case EventType::MouseDrag:
            UseIfHot(g, id);
            break;
        case EventType::Repaint:
            style.Draw(position, content, id);
            // Set only while repainting, which comes once a frame, so a held button answers true
            // at most once per frame however many events arrive. Sliding off the button pauses it
            // and sliding back resumes it, as the control stays hot.
            held = g.hotControl == id && g.PointerIn(position);
            break;
        default:
            break;
    }
    g.Record("RepeatButton", position, content.text, held, id);
    return held;
}

bool GUI::Toggle(const Rect& position, bool value, const GUIContent& content) {
    return Toggle(position, value, content, Skin().toggle);
}

bool GUI::Toggle(const Rect& position, bool value, const GUIContent& content, const GUIStyle& style) {
    if (!InPass()) return value;
    const int id = G().NextControlId(ToggleHint, FocusType::Passive);
    // DoButton is given the old value and reports only the click, so the flipped value shows from
    // the next pass on, provided the caller stores the result.
    return DoButton(id, position, content, style, value, "Toggle") ? !value : value;
}

float GUI::HorizontalSlider(const Rect& position, float value, float left, float right) {
    GUISkin& skin = Skin();
    return HorizontalSlider(position, value, left, right, skin.horizontalSlider, skin.horizontalSliderThumb);
}

float GUI::HorizontalSlider(const Rect& position, float value, float left, float right, const GUIStyle& slider,
                            const GUIStyle& thumb) {
    if (!InPass()) return value;
    GUISubsystem& g = G();
    const int id = g.NextControlId(SliderHint, FocusType::Passive);
    // left may be greater than right. The ordered pair serves std::clamp, while the mapping below
    // uses left and right themselves and so keeps the direction.
    const float low = std::min(left, right), high = std::max(left, right);
    // A value that is not a number would stay one: it reads as the left end.
    if (!std::isfinite(value)) value = left;
    value = std::clamp(value, low, high);
    // A thumb without fixed sizes becomes a square as high as the slider.
    const float thumbWidth = thumb.fixedWidth > 0.0f ? thumb.fixedWidth : position.height;
    const float thumbHeight = thumb.fixedHeight > 0.0f ? thumb.fixedHeight : position.height;
    const float travel = std::max(position.width - thumbWidth, 0.0f);
    const float span = right - left;
    auto valueAt = [&](float x) {
        // With width 110 and a thumb of 10, travel is 100; a pointer 30 pixels in gives (30 - 5) /
        // 100 = 0.25. From left 10 to right 0 that yields 7.5.
        const float t = travel > 0.0f ? std::clamp((x - position.x - thumbWidth * 0.5f) / travel, 0.0f, 1.0f) : 0.0f;
        return left + t * span;
    };
    GUIEvent& e = g.event;
    // Taken after the clamp, so pulling an out-of-range input back into range does not count as a
    // change by the user.
    const float before = value;
    switch (e.GetTypeForControl(id)) {
        case EventType::MouseDown:
            // Unlike the scrollbar, a press anywhere, thumb included, centres the thumb on the
            // pointer at once.
            if (TakeHotControl(g, id, position)) value = valueAt(e.MousePosition().x);
            break;
        case EventType::MouseDrag:
            if (UseIfHot(g, id)) value = valueAt(e.MousePosition().x);
            break;
        case EventType::MouseUp:
            ReleaseHotControl(g, id);
            break;
        case EventType::Repaint: {
            slider.Draw(position, GUIContent::None(), id);
            // The reverse of valueAt. With equal ends there is no span to divide by, and the thumb
            // rests at the left.
            const float t = span != 0.0f ? (value - left) / span : 0.0f;
            const Rect thumbRect(position.x + travel * t, position.y + (position.height - thumbHeight) * 0.5f,
                                 thumbWidth, thumbHeight);
            thumb.Draw(thumbRect, GUIContent::None(), id);
            break;
        }
        default:
            break;
    }
    if (value != before) g.changed = true;
    g.Record("Slider", position, {}, false, id);
    return value;
}

int GUI::SelectionGrid(const Rect& position, int selected, const std::vector<GUIContent>& contents, int xCount) {
    return SelectionGrid(position, selected, contents, xCount, Skin().button);
}

int GUI::SelectionGrid(const Rect& position, int selected, const std::vector<GUIContent>& contents, int xCount,
                       const GUIStyle& style) {
    if (!InPass() || contents.empty()) return selected;
    GUISubsystem& g = G();
    const int id = g.NextControlId(GridHint, FocusType::Passive);
    const int n = static_cast<int>(contents.size());
    // At least one column, so the divisions below hold for an xCount of zero or less, and no more
    // columns than there are items.
    const int columns = std::max(1, std::min(xCount, n));
    // Rounds up: 7 items in 3 columns make (7 + 2) / 3 = 3 rows, the last one partly filled.
    const int rows = (n + columns - 1) / columns;
    // Cells are as far apart as the larger of the style's facing margins.
    const float gapX = static_cast<float>(std::max(style.margin.left, style.margin.right));
    const float gapY = static_cast<float>(std::max(style.margin.top, style.margin.bottom));
    // The gaps lie between cells only: width 320 with 3 columns and a gap of 10 leaves 100 per
    // cell, so item 4 sits in column 1, row 1, offset 110 across.
    const float cellW = (position.width - gapX * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const float cellH = (position.height - gapY * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    auto cell = [&](int i) {
        return Rect(position.x + static_cast<float>(i % columns) * (cellW + gapX),
                    position.y + static_cast<float>(i / columns) * (cellH + gapY), cellW, cellH);
    };
    auto cellUnderPointer = [&]() {
        for (int i = 0; i < n; ++i)
            if (g.PointerIn(cell(i))) return i;
        return -1;
    };
    GUIEvent& e = g.event;
    switch (e.GetTypeForControl(id)) {
        case EventType::MouseDown:
            // The whole grid shares one id, so a press may start in a gap or in one cell and the
            // cell under the release is the one chosen.
            TakeHotControl(g, id, position);
            break;
        case EventType::MouseDrag:
            UseIfHot(g, id);
            break;
        case EventType::MouseUp:
            if (ReleaseHotControl(g, id)) {
                const int hit = cellUnderPointer();
                // A release in a gap or outside the grid keeps the selection. Picking the selected
                // cell again still raises changed.
                if (hit >= 0) {
                    g.changed = true;
                    selected = hit;
                }
            }
            break;
        case EventType::Repaint: {
            // While another control is held, no cell is highlighted under the pointer.
            const int under = g.hotControl == 0 || g.hotControl == id ? cellUnderPointer() : -1;
            for (int i = 0; i < n; ++i)
                style.Draw(cell(i), contents[static_cast<size_t>(i)], g.enabled && i == under,
                           g.hotControl == id && i == under, i == selected, false);
            break;
        }
        default:
            break;
    }
    g.Record("SelectionGrid", position, {}, false, id);
    for (int i = 0; i < n; ++i)
        g.Record("GridCell", cell(i), contents[static_cast<size_t>(i)].text, i == selected, id);
    return selected;
}

std::string GUI::TextField(const Rect& position, const std::string& text, int maxLength) {
    return TextField(position, text, maxLength, Skin().textField);
}

std::string GUI::TextField(const Rect& position, const std::string& text, int maxLength, const GUIStyle& style) {
    if (!InPass()) return text;
    GUISubsystem& g = G();
    const int id = g.NextControlId(FieldHint, FocusType::Keyboard);
    // Edits are made on a copy and handed back; the field keeps no text of its own, so the caller
    // must pass the result in again next time.
    std::string value = text;
    GUIEvent& e = g.event;
    switch (e.GetTypeForControl(id)) {
        case EventType::MouseDown:
            if (TakeHotControl(g, id, position)) g.keyboardControl = id;
            break;
        case EventType::MouseUp:
            ReleaseHotControl(g, id);
            break;
        case EventType::MouseDrag:
            UseIfHot(g, id);
            break;
        case EventType::KeyDown:
            // Leaves the key event unused, so the field that does have the keyboard can still
            // receive it.
            if (g.keyboardControl != id || !g.enabled) break;
            if (e.Key() == KeyCode::Backspace) {
                if (!value.empty()) {
                    // Steps back over continuation bytes to remove a whole character. For 61 C3
                    // A9, cut goes from 2 to 1, the lead byte, and only 61 remains.
                    size_t cut = value.size() - 1;
                    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
                        --cut;
                    value.erase(cut);
                }
            } else if (e.Key() == KeyCode::Return || e.Key() == KeyCode::Escape) {
                // Both keys just give up the keyboard; the text typed so far stays, with Escape as
                // well.
                g.keyboardControl = 0;
            } else if (e.Character() != 0) {
                // A negative maxLength means no limit. The limit counts characters, not bytes, and
                // only stops new input: longer text passed in is not cut, and a refused character
                // still uses up the event.
                if (maxLength < 0 || Utf8Length(value) < static_cast<size_t>(maxLength))
                    AppendUtf8(value, e.Character());
            } else {
                // Keys that carry no character, and are not handled above, stay unused for other
                // code.
                break;
            }
            e.Use();
            break;
        case EventType::Repaint: {
            style.Draw(position, value, id);
            if (g.keyboardControl == id) {
                // The caret, after the last character.
                GUIStyle bare = style;
                // With the padding cleared, CalcSize measures the text alone; the left padding is
                // then added once in the caret's position. For x 10, padding 4 and a text width of
                // 30, the caret stands at 45.
                bare.padding = UI::RectOffset{};
                const float width = value.empty() ? 0.0f : bare.CalcSize(value).x;
                const float line = style.LineHeight();
                const Rect caret(position.x + static_cast<float>(style.padding.left) + width + 1.0f,
                                 position.y + (position.height - line) * 0.5f, 1.0f, line);
                g.drawList.AddQuad(g.GUIToScreenRect(caret), Vector2(), Vector2(), style.focused.textColor * g.color,
                                   nullptr, g.ClipRect());
            }
            break;
        }
        default:
            break;
    }
    // Compared with the input rather than set per key, so Backspace in an empty field is no
    // change.
    if (value != text) g.changed = true;
    g.Record("TextField", position, value, g.keyboardControl == id, id);
    return value;
}

void GUI::BeginGroup(const Rect& position) {
    BeginGroup(position, GUIContent::None(), GUIStyle::None());
}

void GUI::BeginGroup(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    if (!InPass()) return;
    GUISubsystem& g = G();
    if (g.IsRepaint()) style.Draw(position, content, false, false, false, false);
    g.Record("Group", position, content.text);
    // The push comes last because position is given in the enclosing group's coordinates, which
    // drawing and recording still need.
    g.PushGroup(position, Vector2());
}

// Closes a plain group only. The group of a scroll view is closed by EndScrollView, which also
// removes its scrollViews entry.
void GUI::EndGroup() {
    if (!InPass()) return;
    G().PopGroup();
}

Vector2 GUI::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect,
                             bool alwaysShowHorizontal, bool alwaysShowVertical) {
    if (!InPass()) return scrollPosition;
    GUISubsystem& g = G();
    GUISkin& skin = Skin();
    const int id = g.NextControlId(ScrollHint, FocusType::Passive);
    // Both bar ids are taken even if no bar is shown, so the number of ids requested does not
    // depend on the content's size.
    const int vbarId = g.NextControlId(ScrollbarHint, FocusType::Passive);
    const int hbarId = g.NextControlId(ScrollbarHint, FocusType::Passive);
    // EndScrollView cannot return a position, so a content drag leaves it here and the next call
    // with the same id picks it up, in preference to the caller's value. The entry is used once,
    // and the loop must stop there since erase invalidates the iterator.
    for (auto it = g.pendingScrolls.begin(); it != g.pendingScrolls.end(); ++it)
        if (it->first == id) {
            scrollPosition = it->second;
            g.pendingScrolls.erase(it);
            break;
        }
    // std::clamp would let a NaN through, so it is replaced first; infinities also go to 0.
    if (!std::isfinite(scrollPosition.x)) scrollPosition.x = 0.0f;
    if (!std::isfinite(scrollPosition.y)) scrollPosition.y = 0.0f;
    const float barW = skin.verticalScrollbar.fixedWidth > 0.0f ? skin.verticalScrollbar.fixedWidth : 12.0f;
    const float barH = skin.horizontalScrollbar.fixedHeight > 0.0f ? skin.horizontalScrollbar.fixedHeight : 12.0f;
    // Each bar takes room from the other axis, so the vertical test is repeated once the
    // horizontal bar is known. In a 100 by 100 view with bars of 12, content 110 wide and 95 high
    // fits in height at first, but the horizontal bar leaves 88 and so a vertical one is needed
    // too.
    bool needV = alwaysShowVertical || viewRect.height > position.height;
    const bool needH = alwaysShowHorizontal || viewRect.width > position.width - (needV ? barW : 0.0f);
    if (needH && !needV) needV = alwaysShowVertical || viewRect.height > position.height - barH;
    const Rect clip(position.x, position.y, position.width - (needV ? barW : 0.0f),
                    position.height - (needH ? barH : 0.0f));
    // The layout pass sees placeholder sizes: the position is kept as it is there.
    if (!g.IsLayout()) {
        // The inner max keeps the upper bound at 0 when the content is smaller than the view,
        // which pins the position to 0.
        scrollPosition.x = std::clamp(scrollPosition.x, 0.0f, std::max(0.0f, viewRect.width - clip.width));
        scrollPosition.y = std::clamp(scrollPosition.y, 0.0f, std::max(0.0f, viewRect.height - clip.height));
    }
    g.Record("ScrollView", position, {}, false, id);
    // The bars run before the content's group is pushed: they lie outside the clip, see the event
    // ahead of the content, and their new value moves the content in this same pass.
    if (needV)
        scrollPosition.y = Scrollbar(vbarId, Rect(clip.XMax(), position.y, barW, clip.height), scrollPosition.y,
                                     clip.height, 0.0f, std::max(viewRect.height, clip.height), true,
                                     skin.verticalScrollbar, skin.verticalScrollbarThumb);
    if (needH)
        scrollPosition.x = Scrollbar(hbarId, Rect(position.x, clip.YMax(), clip.width, barH), scrollPosition.x,
                                     clip.width, 0.0f, std::max(viewRect.width, clip.width), false,
                                     skin.horizontalScrollbar, skin.horizontalScrollbarThumb);
    // Stored after the bars have run, so a later content drag starts from the position actually in
    // use.
    g.scrollViews.push_back(GUISubsystem::ScrollView{id, clip, viewRect, scrollPosition});
    g.PushGroup(clip, Vector2(viewRect.x - scrollPosition.x, viewRect.y - scrollPosition.y));
    return scrollPosition;
}

void GUI::EndScrollView() {
    if (!InPass()) return;
    GUISubsystem& g = G();
    if (g.scrollViews.empty()) {
        Log::Error("GUI: EndScrollView without a matching BeginScrollView");
        // Returns without PopGroup, so a stray call does not close a group that belongs to someone
        // else.
        return;
    }
    // Copied by value because the entry is destroyed on the next line. The group is popped before
    // the pointer tests, as view.clip is in the enclosing group's coordinates.
    const GUISubsystem::ScrollView view = g.scrollViews.back();
    g.scrollViews.pop_back();
    g.PopGroup();
    // What no control inside took drags the content.
    GUIEvent& e = g.event;
    switch (e.GetTypeForControl(view.id)) {
        case EventType::MouseDown:
            if (g.PointerIn(view.clip)) {
                g.hotControl = view.id;
                e.Use();
            }
            break;
        case EventType::MouseDrag:
            if (g.hotControl == view.id) {
                const Vector2 d = e.Delta();
                // Subtracting makes the content follow the pointer: a drag of 10 upwards has d.y =
                // -10 and takes the scroll from 40 to 50.
                Vector2 next = view.scroll - d;
                next.x = std::clamp(next.x, 0.0f, std::max(0.0f, view.viewRect.width - view.clip.width));
                next.y = std::clamp(next.y, 0.0f, std::max(0.0f, view.viewRect.height - view.clip.height));
                // Keeps one entry per view. The new position is built on view.scroll, so it
                // replaces an older entry rather than adding to it.
                std::erase_if(g.pendingScrolls, [&](const auto& p) { return p.first == view.id; });
                g.pendingScrolls.emplace_back(view.id, next);
                e.Use();
            }
            break;
        case EventType::MouseUp:
            ReleaseHotControl(g, view.id);
            break;
        default:
            break;
    }
}

// Outside a pass the rect comes back unchanged and the function is not declared.
Rect GUI::Window(int id, const Rect& clientRect, std::function<void(int)> function, const GUIContent& title) {
    if (!InPass()) return clientRect;
    return G().DeclareWindow(id, clientRect, std::move(function), title, nullptr, false);
}

Rect GUI::Window(int id, const Rect& clientRect, std::function<void(int)> function, const GUIContent& title,
                 const GUIStyle& style) {
    if (!InPass()) return clientRect;
    return G().DeclareWindow(id, clientRect, std::move(function), title, &style, false);
}

void GUI::DragWindow(const Rect& position) {
    if (!InPass()) return;
    G().DragWindow(position);
}

void GUI::DragWindow() {
    // The rect starts at the origin and is far larger than ordinary windows, so the whole window
    // works as the handle. Call it after the window's controls, so that they get the press first.
    DragWindow(Rect(0.0f, 0.0f, 10000.0f, 10000.0f));
}

// Neither this nor the calls below check InPass, so they can also be used outside OnGUI.
void GUI::FocusWindow(int windowId) {
    G().FocusWindow(windowId);
}

void GUI::BringWindowToFront(int windowId) {
    GUISubsystem& g = G();
    // Raising goes through FocusWindow, which also moves the focus, so the old focus is saved and
    // put back afterwards.
    const int focused = g.focusedWindow;
    g.FocusWindow(windowId);
    g.focusedWindow = focused;
}

void GUI::BringWindowToBack(int windowId) {
    G().BringWindowToBack(windowId);
}

// Zero means that no window has the focus, just as it means no control in hotControl and
// keyboardControl.
void GUI::UnfocusWindow() {
    G().focusedWindow = 0;
}

} // namespace Engine
