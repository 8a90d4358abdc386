/*
 * Places controls automatically: each one asks GUILayoutUtility for a rectangle and hands it to
 * the matching GUI control. Overloads without a style fill in the current skin's and forward. The
 * layout pass builds the tree of groups and entries, and areas find their root again in the later
 * passes by call order, so code must make the same layout calls in every pass of a frame. Begin
 * and End calls must pair up, as they push and pop the subsystem's shared layout stack.
 */
#include "engine/gui/GUILayout.h"

#include "engine/core/Log.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayoutGroup.h"
#include "engine/gui/GUILayoutUtility.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/GUISubsystem.h"

#include <algorithm>

namespace Engine {

namespace {

GUISkin& Skin() {
    return *GUI::GetSkin();
}

// The innermost open group, or null when no container is active or its stack is empty; callers
// must check.
GUILayoutGroup* OpenGroup() {
    GUISubsystem& g = GUISubsystem::Current();
    if (!g.container) return nullptr;
    auto& stack = g.Layout().stack;
    return stack.empty() ? nullptr : stack.back();
}

// Shared by the horizontal and vertical Begin calls. When no group could be opened it returns
// before drawing or recording anything.
void BeginGroup(bool vertical, const GUIStyle& style, GUILayout::Options options) {
    GUILayoutGroup* group = GUILayoutUtility::BeginLayoutGroup(vertical, style, options);
    GUISubsystem& g = GUISubsystem::Current();
    if (!group) return;
    // None is recognised by its address, not its contents, so a copy of it would still be drawn
    // here.
    if (g.IsRepaint() && &style != &GUIStyle::None())
        style.Draw(group->rect, GUIContent::None(), false, false, false, false);
    g.Record(vertical ? "Vertical" : "Horizontal", group->rect, {});
}

} // namespace

void GUILayout::Label(const GUIContent& content, Options options) {
    Label(content, Skin().label, options);
}
void GUILayout::Label(const GUIContent& content, const GUIStyle& style, Options options) {
    // The same content and style go to both calls, so the space asked for is measured from what is
    // drawn. The other controls follow this pattern.
    GUI::Label(GUILayoutUtility::GetRect(content, style, options), content, style);
}
void GUILayout::Box(const GUIContent& content, Options options) {
    Box(content, Skin().box, options);
}
void GUILayout::Box(const GUIContent& content, const GUIStyle& style, Options options) {
    GUI::Box(GUILayoutUtility::GetRect(content, style, options), content, style);
}
bool GUILayout::Button(const GUIContent& content, Options options) {
    return Button(content, Skin().button, options);
}
bool GUILayout::Button(const GUIContent& content, const GUIStyle& style, Options options) {
    return GUI::Button(GUILayoutUtility::GetRect(content, style, options), content, style);
}
bool GUILayout::RepeatButton(const GUIContent& content, Options options) {
    return RepeatButton(content, Skin().button, options);
}
bool GUILayout::RepeatButton(const GUIContent& content, const GUIStyle& style, Options options) {
    return GUI::RepeatButton(GUILayoutUtility::GetRect(content, style, options), content, style);
}
bool GUILayout::Toggle(bool value, const GUIContent& content, Options options) {
    return Toggle(value, content, Skin().toggle, options);
}
bool GUILayout::Toggle(bool value, const GUIContent& content, const GUIStyle& style, Options options) {
    return GUI::Toggle(GUILayoutUtility::GetRect(content, style, options), value, content, style);
}

float GUILayout::HorizontalSlider(float value, float left, float right, Options options) {
    GUISkin& skin = Skin();
    const GUIStyle& slider = skin.horizontalSlider;
    // The taller of track and thumb sets the height, so neither has to overflow the rectangle. It
    // is passed as both minimum and maximum, which leaves only the width free to grow.
    const float height = std::max(slider.fixedHeight, skin.horizontalSliderThumb.fixedHeight);
    // With a fixedWidth of 0 the width may range from 20 to 20000.
    const Rect r =
        GUILayoutUtility::GetRect(std::max(slider.fixedWidth, 20.0f), std::max(slider.fixedWidth, 20.0f) * 1000.0f,
                                  height, height, slider, options);
    return GUI::HorizontalSlider(r, value, left, right, slider, skin.horizontalSliderThumb);
}

int GUILayout::SelectionGrid(int selected, const std::vector<GUIContent>& contents, int xCount, Options options) {
    return SelectionGrid(selected, contents, xCount, Skin().button, options);
}

int GUILayout::SelectionGrid(int selected, const std::vector<GUIContent>& contents, int xCount, const GUIStyle& style,
                             Options options) {
    // Room for the widest and tallest cell in every column and row.
    const int n = static_cast<int>(contents.size());
    // At least one column and no more than there are cells: 3 contents with xCount 5 give 3
    // columns, and an xCount of 0 or an empty list gives 1. This also keeps the division below
    // from being by zero.
    const int columns = std::max(1, std::min(xCount, std::max(n, 1)));
    // Rounds up, so a partly filled last row counts: 7 contents in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = n > 0 ? (n + columns - 1) / columns : 1;
    Vector2 cell;
    // Cells are measured only in the layout pass. In other passes cell keeps its initial value, so
    // the sizes computed below are meaningful only while laying out.
    if (GUISubsystem::Current().IsLayout())
        for (const GUIContent& c : contents) {
            const Vector2 size = style.CalcSize(c);
            cell.x = std::max(cell.x, size.x);
            cell.y = std::max(cell.y, size.y);
        }
    // Neighbouring margins overlap rather than add up, so the larger one is the gap.
    const float gapX = static_cast<float>(std::max(style.margin.left, style.margin.right));
    const float gapY = static_cast<float>(std::max(style.margin.top, style.margin.bottom));
    // Gaps lie only between cells: 3 columns of 50 with a gap of 4 need 150 + 8 = 158.
    const float width = cell.x * static_cast<float>(columns) + gapX * static_cast<float>(columns - 1);
    const float height = cell.y * static_cast<float>(rows) + gapY * static_cast<float>(rows - 1);
    // The grid as a whole takes only the cell style's margin and stretching. Its other settings
    // belong to single cells and were already counted by CalcSize.
    GUIStyle sizing = GUIStyle::None();
    sizing.margin = style.margin;
    sizing.stretchWidth = style.stretchWidth;
    const Rect r =
        GUILayoutUtility::GetRect(width, style.stretchWidth ? width * 1000.0f : width, height, height, sizing, options);
    return GUI::SelectionGrid(r, selected, contents, xCount, style);
}

std::string GUILayout::TextField(const std::string& text, Options options) {
    return TextField(text, -1, Skin().textField, options);
}

std::string GUILayout::TextField(const std::string& text, int maxLength, const GUIStyle& style, Options options) {
    // The text converts to a GUIContent here, so the field is measured from its current text.
    return GUI::TextField(GUILayoutUtility::GetRect(text, style, options), text, maxLength, style);
}

void GUILayout::FlexibleSpace() {
    GUISubsystem& g = GUISubsystem::Current();
    GUILayoutGroup* group = OpenGroup();
    if (!group) {
        Log::Error("GUI: layout calls can only be made inside OnGUI");
        return;
    }
    // Only the layout pass adds a flexible entry. The other passes make a zero-size request in its
    // place, so the sequence of layout calls stays the same.
    if (!g.IsLayout()) {
        GUILayoutUtility::GetRect(0.0f, 0.0f, GUIStyle::None());
        return;
    }
    // The entry stretches only along the group's own direction; across it, it asks for nothing.
    auto entry = std::make_unique<GUILayoutEntry>();
    if (group->isVertical) {
        entry->flexibleHeight = true;
        entry->maxHeight = 1.0e6f;
    } else {
        entry->flexibleWidth = true;
        entry->maxWidth = 1.0e6f;
    }
    group->Add(std::move(entry));
}

void GUILayout::Space(float pixels) {
    GUILayoutGroup* group = OpenGroup();
    if (!group) {
        Log::Error("GUI: layout calls can only be made inside OnGUI");
        return;
    }
    // The gap runs along the group: Space(10) asks for 0 by 10 in a vertical group and 10 by 0 in
    // a horizontal one.
    if (group->isVertical)
        GUILayoutUtility::GetRect(0.0f, pixels, GUIStyle::None());
    else
        GUILayoutUtility::GetRect(pixels, 0.0f, GUIStyle::None());
}

void GUILayout::BeginHorizontal(Options options) {
    BeginGroup(false, GUIStyle::None(), options);
}
void GUILayout::BeginHorizontal(const GUIStyle& style, Options options) {
    BeginGroup(false, style, options);
}
void GUILayout::EndHorizontal() {
    // Makes the same call as EndVertical: it closes the innermost group, and the direction is not
    // checked here.
    GUILayoutUtility::EndLayoutGroup();
}
void GUILayout::BeginVertical(Options options) {
    BeginGroup(true, GUIStyle::None(), options);
}
void GUILayout::BeginVertical(const GUIStyle& style, Options options) {
    BeginGroup(true, style, options);
}
void GUILayout::EndVertical() {
    GUILayoutUtility::EndLayoutGroup();
}

void GUILayout::BeginArea(const Rect& screenRect) {
    BeginArea(screenRect, GUIContent::None(), GUIStyle::None());
}

void GUILayout::BeginArea(const Rect& screenRect, const GUIContent& content, const GUIStyle& style) {
    GUISubsystem& g = GUISubsystem::Current();
    // Leaves before GUI::BeginGroup, so a refused area opens neither a clipping group nor a layout
    // root.
    if (!g.container) {
        Log::Error("GUI: layout calls can only be made inside OnGUI");
        return;
    }
    // The clipping group opens first and EndArea closes it last, so the area's controls use its
    // corner as (0, 0).
    GUI::BeginGroup(screenRect, content, style);
    GUISubsystem::LayoutSpace& space = g.Layout();
    GUILayoutGroup* root = nullptr;
    if (g.IsLayout()) {
        // The space owns the root while the stack holds a plain pointer; the root stays at its
        // address even when the roots vector grows.
        auto created = std::make_unique<GUILayoutGroup>();
        created->ownOrigin = true;
        created->padding = style.padding;
        created->rect = screenRect;
        root = created.get();
        space.roots.push_back(std::move(created));
    } else if (space.nextRoot < space.roots.size()) {
        // Areas have no id: the second BeginArea of this pass gets the second root of the layout
        // pass.
        root = space.roots[space.nextRoot].get();
    } else {
        // The flag limits this to one message until it is reset, rather than one per extra area.
        if (!space.reportedMismatch) Log::Error("GUI: this pass opens more areas than its layout pass did");
        space.reportedMismatch = true;
        // An empty root keeps Begin and End balanced.
        space.roots.push_back(std::make_unique<GUILayoutGroup>());
        root = space.roots.back().get();
    }
    ++space.nextRoot;
    // Starts again at the first entry, as the root is reused by several passes.
    root->cursor = 0;
    space.stack.push_back(root);
}

void GUILayout::EndArea() {
    GUISubsystem& g = GUISubsystem::Current();
    if (!g.container) return;
    auto& stack = g.Layout().stack;
    // The bottom of the stack is not an area's root and must stay, so a single entry means there
    // is nothing to end.
    if (stack.size() <= 1) {
        Log::Error("GUI: EndArea without a matching BeginArea");
        return;
    }
    // Pops whatever is on top, so groups opened inside the area must be closed before this.
    stack.pop_back();
    GUI::EndGroup();
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, Options options) {
    return BeginScrollView(scrollPosition, Skin().scrollView, options);
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, const GUIStyle& background, Options options) {
    GUILayoutGroup* group = GUILayoutUtility::BeginLayoutGroup(true, background, options, true);
    // Without a layout group no scroll view is opened either, and the caller keeps its position.
    if (!group) return scrollPosition;
    GUISkin& skin = Skin();
    // A skin without a fixed scrollbar width gets 12.
    group->scrollbarWidth = skin.verticalScrollbar.fixedWidth > 0.0f ? skin.verticalScrollbar.fixedWidth : 12.0f;
    GUISubsystem& g = GUISubsystem::Current();
    if (g.IsRepaint() && &background != &GUIStyle::None())
        background.Draw(group->rect, GUIContent::None(), false, false, false, false);
    // The view is the measured content starting at (0, 0). The caller must store the returned
    // position and pass it in next time, or scrolling has no lasting effect.
    return GUI::BeginScrollView(group->rect, scrollPosition,
                                Rect(0.0f, 0.0f, group->contentSize.x, group->contentSize.y));
}

void GUILayout::EndScrollView() {
    // Closes in the reverse order of opening: the view lies inside the layout group.
    GUI::EndScrollView();
    GUILayoutUtility::EndLayoutGroup();
}

Rect GUILayout::Window(int id, const Rect& screenRect, std::function<void(int)> function, const GUIContent& title,
                       Options options) {
    return Window(id, screenRect, std::move(function), title, Skin().window, options);
}

Rect GUILayout::Window(int id, const Rect& screenRect, std::function<void(int)> function, const GUIContent& title,
                       const GUIStyle& style, Options options) {
    GUISubsystem& g = GUISubsystem::Current();
    // Outside a pass nothing is declared and the rectangle comes back unchanged, without the
    // options applied.
    if (!g.inPass || !g.container) return screenRect;
    Rect r = screenRect;
    // Options can only enlarge the window: at a width of 200, Width(150) leaves 200 and Width(250)
    // gives 250. Maximum and stretch options have no effect here.
    for (const GUILayoutOption& o : options) {
        if (o.type == GUILayoutOption::Type::FixedWidth || o.type == GUILayoutOption::Type::MinWidth)
            r.width = std::max(r.width, o.value);
        if (o.type == GUILayoutOption::Type::FixedHeight || o.type == GUILayoutOption::Type::MinHeight)
            r.height = std::max(r.height, o.value);
    }
    return g.DeclareWindow(id, r, std::move(function), title, &style, true);
}

GUILayoutOption GUILayout::Width(float width) {
    return {GUILayoutOption::Type::FixedWidth, width};
}
GUILayoutOption GUILayout::Height(float height) {
    return {GUILayoutOption::Type::FixedHeight, height};
}
GUILayoutOption GUILayout::MinWidth(float width) {
    return {GUILayoutOption::Type::MinWidth, width};
}
GUILayoutOption GUILayout::MaxWidth(float width) {
    return {GUILayoutOption::Type::MaxWidth, width};
}
GUILayoutOption GUILayout::MinHeight(float height) {
    return {GUILayoutOption::Type::MinHeight, height};
}
GUILayoutOption GUILayout::MaxHeight(float height) {
    return {GUILayoutOption::Type::MaxHeight, height};
}
GUILayoutOption GUILayout::ExpandWidth(bool expand) {
    // An option carries a single float, so the flag travels as 1 or 0.
    return {GUILayoutOption::Type::StretchWidth, expand ? 1.0f : 0.0f};
}
GUILayoutOption GUILayout::ExpandHeight(bool expand) {
    return {GUILayoutOption::Type::StretchHeight, expand ? 1.0f : 0.0f};
}

} // namespace Engine
