/*
 * Turns a style and the caller's options into the size limits of one layout entry, and stores the
 * rectangle the layout assigns to it. The constructor takes limits and stretching from the style,
 * ApplyOptions then overrides them, and the owning group later calls SetHorizontal, CalcHeight and
 * SetVertical in that order. Wrapped text depends on the order, since its height is computed from
 * rect.width.
 */
#include "engine/gui/GUILayoutEntry.h"

#include "engine/gui/GUIStyle.h"

#include <algorithm>

namespace Engine {

GUILayoutEntry::GUILayoutEntry(float minW, float maxW, float minH, float maxH, const GUIStyle& style)
    : minWidth(minW), maxWidth(maxW), minHeight(minH), maxHeight(maxH), stretchWidth(style.stretchWidth),
      stretchHeight(style.stretchHeight), margin(style.margin) {
    // A fixed size in the style beats the limits passed in: with fixedWidth 80, limits of 20 and
    // 200 both become 80.
    if (style.fixedWidth > 0.0f) {
        minWidth = maxWidth = style.fixedWidth;
        stretchWidth = false;
    }
    if (style.fixedHeight > 0.0f) {
        minHeight = maxHeight = style.fixedHeight;
        stretchHeight = false;
    }
}

void GUILayoutEntry::CalcHeight() {
    // Without a wrapStyle the height limits set earlier stand, whatever the width.
    if (!wrapStyle || wrapStyle->fixedHeight > 0.0f) return;
    minHeight = maxHeight = wrapStyle->CalcHeight(wrapContent, rect.width);
}

void GUILayoutEntry::SetHorizontal(float x, float width) {
    rect.x = x;
    rect.width = width;
}

void GUILayoutEntry::SetVertical(float y, float height) {
    rect.y = y;
    rect.height = height;
}

void GUILayoutEntry::ApplyOptions(std::span<const GUILayoutOption> options) {
    // Options apply in list order, so a later one can undo an earlier one: a fixed width stops
    // stretching, but StretchWidth after it turns it on again.
    for (const GUILayoutOption& option : options) {
        const float v = option.value;
        switch (option.type) {
            case GUILayoutOption::Type::FixedWidth:
                minWidth = maxWidth = v;
                stretchWidth = false;
                break;
            case GUILayoutOption::Type::FixedHeight:
                minHeight = maxHeight = v;
                stretchHeight = false;
                break;
            case GUILayoutOption::Type::MinWidth:
                minWidth = v;
                // The other limit moves along to keep minimum <= maximum: 40..60 with MinWidth 100
                // becomes 100..100.
                maxWidth = std::max(maxWidth, v);
                break;
            case GUILayoutOption::Type::MaxWidth:
                maxWidth = v;
                minWidth = std::min(minWidth, v);
                break;
            case GUILayoutOption::Type::MinHeight:
                minHeight = v;
                maxHeight = std::max(maxHeight, v);
                break;
            case GUILayoutOption::Type::MaxHeight:
                maxHeight = v;
                minHeight = std::min(minHeight, v);
                break;
            case GUILayoutOption::Type::StretchWidth:
                stretchWidth = v != 0.0f;
                break;
            case GUILayoutOption::Type::StretchHeight:
                stretchHeight = v != 0.0f;
                break;
        }
    }
}

} // namespace Engine
