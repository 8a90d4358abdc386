/*
 * Connects GUI calls to the layout tree, building it in the layout pass and reading it back in
 * later passes. While laying out, GetRect and BeginLayoutGroup append entries to the group on top
 * of the stack; afterwards the same calls walk those entries through each group's cursor. Matching
 * is purely by position, so the calls must repeat in the same order. The stack and the last
 * rectangle live in the current GUISubsystem's layout space, and each Begin needs its End to keep
 * the stack level.
 */
#include "engine/gui/GUILayoutUtility.h"

#include "engine/core/Log.h"
#include "engine/gui/GUILayoutGroup.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/GUISubsystem.h"

#include <memory>

namespace Engine {

namespace {

// The stack holds plain pointers to groups, and its top is the innermost open one.
GUILayoutGroup* Open(GUISubsystem::LayoutSpace& space) {
    return space.stack.empty() ? nullptr : space.stack.back();
}

// The next entry of the open group after the layout pass, or null (logged once per call) on a mismatch.
GUILayoutEntry* Fetch(GUISubsystem& gui) {
    GUISubsystem::LayoutSpace& space = gui.Layout();
    GUILayoutGroup* group = Open(space);
    GUILayoutEntry* entry = group ? group->Next() : nullptr;
    if (!entry && !space.reportedMismatch) {
        space.reportedMismatch = true;
        Log::Error("GUI: the controls of this pass differ from those of its layout pass (more were asked for than "
                   "were laid out); lay out the same controls in every pass");
    }
    return entry;
}

// In the layout pass entry must not be null, since options are applied to it; in later passes it
// is ignored and callers pass null.
Rect Reserve(std::unique_ptr<GUILayoutEntry> entry, std::initializer_list<GUILayoutOption> options) {
    GUISubsystem& gui = GUISubsystem::Current();
    if (!gui.container) {
        Log::Error("GUI: layout calls can only be made inside OnGUI");
        return {};
    }
    if (gui.IsLayout()) {
        entry->ApplyOptions(std::span<const GUILayoutOption>(options.begin(), options.size()));
        if (GUILayoutGroup* group = Open(gui.Layout())) group->Add(std::move(entry));
        // Rectangles are not known until the whole tree is measured, so callers get a placeholder
        // and lastRect is left alone.
        return Rect(0.0f, 0.0f, 1.0f, 1.0f);
    }
    GUILayoutEntry* laid = Fetch(gui);
    // A mismatch yields a zero rectangle, which also becomes lastRect.
    const Rect r = laid ? laid->rect : Rect();
    gui.Layout().lastRect = r;
    return r;
}

} // namespace

Rect GUILayoutUtility::GetRect(const GUIContent& content, const GUIStyle& style,
                               std::initializer_list<GUILayoutOption> options) {
    GUISubsystem& gui = GUISubsystem::Current();
    // Later passes skip the text measuring and the allocation, because the stored entry already
    // holds the result.
    if (!gui.IsLayout()) return Reserve(nullptr, options);
    float minWidth = 0.0f, maxWidth = 0.0f;
    style.CalcMinMaxWidth(content, minWidth, maxWidth);
    const Vector2 size = style.CalcSize(content);
    auto entry = std::make_unique<GUILayoutEntry>(minWidth, maxWidth, size.y, size.y, style);
    if (style.wordWrap && style.fixedHeight <= 0.0f) {
        // The entry keeps its own copy of the style, because CalcHeight uses it after this call
        // has returned and the caller's reference may be gone. A fixed height needs no such
        // recalculation and takes the other branch.
        entry->wrapStyle = std::make_shared<GUIStyle>(style);
        entry->wrapContent = content;
        // Wrapped text asks for its natural width and gives way down to its widest word.
        entry->minWidth = minWidth;
        entry->maxWidth = maxWidth;
    } else {
        // Unwrapped text has one width, so both limits are equal. This overwrites what the
        // constructor set, so the style's fixed width has to be put back on the next line.
        entry->minWidth = entry->maxWidth = size.x;
        if (style.fixedWidth > 0.0f) entry->minWidth = entry->maxWidth = style.fixedWidth;
    }
    return Reserve(std::move(entry), options);
}

Rect GUILayoutUtility::GetRect(float width, float height, std::initializer_list<GUILayoutOption> options) {
    return GetRect(width, width, height, height, GUIStyle::None(), options);
}

Rect GUILayoutUtility::GetRect(float width, float height, const GUIStyle& style,
                               std::initializer_list<GUILayoutOption> options) {
    return GetRect(width, width, height, height, style, options);
}

Rect GUILayoutUtility::GetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, const GUIStyle& style,
                               std::initializer_list<GUILayoutOption> options) {
    if (!GUISubsystem::Current().IsLayout()) return Reserve(nullptr, options);
    return Reserve(std::make_unique<GUILayoutEntry>(minWidth, maxWidth, minHeight, maxHeight, style), options);
}

Rect GUILayoutUtility::GetLastRect() {
    GUISubsystem& gui = GUISubsystem::Current();
    if (!gui.container) return {};
    return gui.Layout().lastRect;
}

// Returns null outside OnGUI, so callers must check the result before using it.
GUILayoutGroup* GUILayoutUtility::BeginLayoutGroup(bool vertical, const GUIStyle& style,
                                                   std::initializer_list<GUILayoutOption> options, bool scrollView) {
    GUISubsystem& gui = GUISubsystem::Current();
    if (!gui.container) {
        Log::Error("GUI: layout calls can only be made inside OnGUI");
        return nullptr;
    }
    GUISubsystem::LayoutSpace& space = gui.Layout();
    if (gui.IsLayout()) {
        auto group = std::make_unique<GUILayoutGroup>();
        group->isVertical = vertical;
        group->padding = style.padding;
        group->margin = style.margin;
        // Groups take leftover width by default, but only scroll views take leftover height as
        // well.
        group->stretchWidth = true;
        group->stretchHeight = scrollView;
        group->isScrollView = scrollView;
        group->ownOrigin = scrollView;
        // Options are stored rather than applied here, because Measure would overwrite the limits;
        // the copy also outlives the caller's temporary list.
        group->options.assign(options.begin(), options.end());
        // The parent takes ownership, so the pointer for the stack is taken before the move.
        GUILayoutGroup* raw = group.get();
        if (GUILayoutGroup* parent = Open(space)) parent->Add(std::move(group));
        space.stack.push_back(raw);
        return raw;
    }
    GUILayoutEntry* entry = Fetch(gui);
    // The entry at this position may be a plain control if the calls differ between passes, so the
    // cast is made only after IsGroup confirms it.
    auto* group = entry && entry->IsGroup() ? static_cast<GUILayoutGroup*>(entry) : nullptr;
    if (!group) {
        // Keep Begin and End balanced: an empty stand-in hands out nothing.
        static thread_local GUILayoutGroup empty;
        empty.entries.clear();
        empty.cursor = 0;
        empty.rect = Rect();
        group = &empty;
    }
    // The tree is read once per pass, so each pass starts again at the group's first child.
    group->cursor = 0;
    space.lastRect = group->rect;
    space.stack.push_back(group);
    return group;
}

void GUILayoutUtility::EndLayoutGroup() {
    GUISubsystem& gui = GUISubsystem::Current();
    if (!gui.container) return;
    GUISubsystem::LayoutSpace& space = gui.Layout();
    // The bottom entry of the stack is not closed here, so a surplus End call is logged and leaves
    // it in place.
    if (space.stack.size() <= 1) {
        Log::Error("GUI: EndHorizontal / EndVertical / EndScrollView without a matching Begin call");
        return;
    }
    // After an End call, GetLastRect describes the whole group instead of its last child.
    space.lastRect = space.stack.back()->rect;
    space.stack.pop_back();
}

} // namespace Engine
