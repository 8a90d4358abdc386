/*
 * Lays out a tree of rows and columns in two rounds, first widths and then heights. In each round
 * Measure works from the children up to find size limits, then Place works from the parent down to
 * hand out positions and extents, with nested groups reached through the virtual Calc and Set
 * calls. Heights come second because wrapped text needs its final width. A scroll view may redo
 * its widths during the vertical round, when a bar takes some of its room.
 */
#include "engine/gui/GUILayoutGroup.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {

// Cap on the largest size a group reports; a minimum above it still wins, because Measure never
// leaves the maximum below the minimum.
constexpr float Unbounded = 1.0e6f;

float MinOf(const GUILayoutEntry& e, bool horizontal) {
    return horizontal ? e.minWidth : e.minHeight;
}
float MaxOf(const GUILayoutEntry& e, bool horizontal) {
    return horizontal ? e.maxWidth : e.maxHeight;
}
bool Stretches(const GUILayoutEntry& e, bool horizontal) {
    return horizontal ? e.stretchWidth : e.stretchHeight;
}
bool Flexible(const GUILayoutEntry& e, bool horizontal) {
    return horizontal ? e.flexibleWidth : e.flexibleHeight;
}
float Near(const UI::RectOffset& o, bool horizontal) {
    return static_cast<float>(horizontal ? o.left : o.top);
}
float Far(const UI::RectOffset& o, bool horizontal) {
    return static_cast<float>(horizontal ? o.right : o.bottom);
}

} // namespace

// The group owns the entry. The returned reference survives later Add calls, since the vector
// moves only the pointers and not the entries.
GUILayoutEntry& GUILayoutGroup::Add(std::unique_ptr<GUILayoutEntry> entry) {
    entries.push_back(std::move(entry));
    return *entries.back();
}

GUILayoutEntry* GUILayoutGroup::Next() {
    if (cursor >= entries.size()) return nullptr;
    return entries[cursor++].get();
}

// The order of the four calls matters: SetHorizontal needs the measured widths, CalcHeight needs
// the widths just assigned, and SetVertical needs the heights that result.
void GUILayoutGroup::LayoutIn(const Rect& area) {
    CalcWidth();
    SetHorizontal(area.x, area.width);
    CalcHeight();
    SetVertical(area.y, area.height);
}

// Sizes along an axis: the group's axis sums its children with the margins between them, the cross axis
// takes the largest child with its own margins.
void GUILayoutGroup::Measure(bool horizontal) {
    // True for widths in a row and for heights in a column, the two cases where children follow
    // one another.
    const bool along = horizontal != isVertical;
    float lo = 0.0f, hi = 0.0f;
    float previousFar = 0.0f;
    bool anyStretch = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        const GUILayoutEntry& e = *entries[i];
        const float nearMargin = Near(e.margin, horizontal), farMargin = Far(e.margin, horizontal);
        anyStretch = anyStretch || Stretches(e, horizontal) || Flexible(e, horizontal);
        if (along) {
            // Facing margins overlap instead of adding up: a right margin of 4 against a left
            // margin of 6 gives a gap of 6. Two children of minimum 50 with margins of 4 all round
            // need 4 + 50 + 4 + 50 + 4 = 112.
            const float gap = i == 0 ? nearMargin : std::max(previousFar, nearMargin);
            lo += gap + MinOf(e, horizontal);
            hi += gap + MaxOf(e, horizontal);
            previousFar = farMargin;
        } else {
            lo = std::max(lo, MinOf(e, horizontal) + nearMargin + farMargin);
            hi = std::max(hi, MaxOf(e, horizontal) + nearMargin + farMargin);
        }
    }
    // The last child's far margin has no neighbour to merge with, so it is added after the loop.
    if (along) {
        lo += previousFar;
        hi += previousFar;
    }
    const float pad = static_cast<float>(horizontal ? padding.Horizontal() : padding.Vertical());
    lo += pad;
    hi = std::min(hi + pad, Unbounded);
    // The measured minimum, padding included, is saved before being zeroed: Place uses it as a
    // floor and SetVertical uses it to decide whether a bar is needed.
    if (isScrollView) {
        // The view shows what fits and scrolls the rest: it asks for no room of its own.
        (horizontal ? contentMinimum.x : contentMinimum.y) = lo;
        (horizontal ? contentSize.x : contentSize.y) = lo;
        lo = 0.0f;
        hi = std::max(hi, lo);
    }
    if (horizontal) {
        minWidth = lo;
        maxWidth = std::max(lo, hi);
    } else {
        minHeight = lo;
        maxHeight = std::max(lo, hi);
    }
    (void)anyStretch;
    // Measuring overwrites the limits of this axis, so the group's own options are applied again
    // after each measurement.
    ApplyOptions(options);
}

void GUILayoutGroup::CalcWidth() {
    for (auto& e : entries)
        e->CalcWidth();
    Measure(true);
}

void GUILayoutGroup::CalcHeight() {
    for (auto& e : entries)
        e->CalcHeight();
    Measure(false);
}

void GUILayoutGroup::Place(bool horizontal, float start, float size) {
    const bool along = horizontal != isVertical;
    // With ownOrigin the children's coordinates start at the padding, not at the group's position
    // in its parent.
    const float origin = (ownOrigin ? 0.0f : start) + Near(padding, horizontal);
    float inner = size - static_cast<float>(horizontal ? padding.Horizontal() : padding.Vertical());
    if (isScrollView) {
        const float content = horizontal ? contentMinimum.x : contentMinimum.y;
        if (horizontal && narrowed) inner -= scrollbarWidth;
        // Content is never squeezed below its minimum. With a view 100 high, padding of 10 in
        // total and a contentMinimum of 300, inner is max(90, 290) = 290, and the surplus is
        // scrolled.
        inner = std::max(inner, content - static_cast<float>(horizontal ? padding.Horizontal() : padding.Vertical()));
    }
    auto place = [&](GUILayoutEntry& e, float at, float extent) {
        if (horizontal)
            e.SetHorizontal(at, extent);
        else
            e.SetVertical(at, extent);
    };
    if (!along) {
        for (auto& e : entries) {
            const float nearMargin = Near(e->margin, horizontal), farMargin = Far(e->margin, horizontal);
            const float room = inner - nearMargin - farMargin;
            const float extent =
                Stretches(*e, horizontal) || Flexible(*e, horizontal)
                    ? std::max(room, MinOf(*e, horizontal))
                    : std::clamp(room, MinOf(*e, horizontal), std::max(MinOf(*e, horizontal), MaxOf(*e, horizontal)));
            place(*e, origin + nearMargin, extent);
        }
        if (isScrollView)
            (horizontal ? contentSize.x : contentSize.y) =
                inner + (horizontal ? padding.Horizontal() : padding.Vertical());
        return;
    }
    float used = 0.0f, previousFar = 0.0f;
    int flexible = 0, stretching = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const GUILayoutEntry& e = *entries[i];
        const float nearMargin = Near(e.margin, horizontal);
        // Gaps are counted as in Measure and in the placing loop below; all three must agree, or
        // the shares would not fill the group exactly.
        used += (i == 0 ? nearMargin : std::max(previousFar, nearMargin)) + MinOf(e, horizontal);
        previousFar = Far(e.margin, horizontal);
        if (Flexible(e, horizontal))
            ++flexible;
        else if (Stretches(e, horizontal))
            ++stretching;
    }
    used += previousFar;
    // When the minimums alone exceed the room, extra is 0 and the children run past the end at
    // their minimum sizes.
    const float extra = std::max(0.0f, inner - used);
    const int sharers = flexible > 0 ? flexible : stretching;
    // With 300 inside, 200 used and two stretching children, each grows by 50. A single flexible
    // entry would take the whole 100 and leave the stretching ones at their minimum.
    const float share = sharers > 0 ? extra / static_cast<float>(sharers) : 0.0f;
    float at = origin;
    previousFar = 0.0f;
    for (size_t i = 0; i < entries.size(); ++i) {
        GUILayoutEntry& e = *entries[i];
        const float nearMargin = Near(e.margin, horizontal);
        at += i == 0 ? nearMargin : std::max(previousFar, nearMargin);
        const bool takes = flexible > 0 ? Flexible(e, horizontal) : Stretches(e, horizontal);
        const float extent = MinOf(e, horizontal) + (takes ? share : 0.0f);
        place(e, at, extent);
        at += extent;
        previousFar = Far(e.margin, horizontal);
    }
    if (isScrollView)
        (horizontal ? contentSize.x : contentSize.y) =
            std::max(inner, used) + (horizontal ? padding.Horizontal() : padding.Vertical());
}

// Stores the group's own rectangle before placing the children; SetVertical reads x and width back
// from it if it has to place them again.
void GUILayoutGroup::SetHorizontal(float x, float width) {
    GUILayoutEntry::SetHorizontal(x, width);
    Place(true, x, width);
}

void GUILayoutGroup::SetVertical(float y, float height) {
    GUILayoutEntry::SetVertical(y, height);
    // The narrowed flag limits this to one relayout. Narrower text can become taller, so heights
    // are recalculated and measured again, which refreshes contentMinimum.y before the vertical
    // placement.
    if (isScrollView && !narrowed && scrollbarWidth > 0.0f && contentMinimum.y > height) {
        // Taller than the view: the vertical bar takes its room, and the content is laid out narrower.
        narrowed = true;
        Place(true, rect.x, rect.width);
        for (auto& e : entries)
            e->CalcHeight();
        Measure(false);
    }
    Place(false, y, height);
}

} // namespace Engine
