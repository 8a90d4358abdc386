#pragma once

#include "engine/gui/GUILayoutEntry.h"

#include <memory>
#include <vector>

namespace Engine {

// A row (horizontal) or column (vertical) of layout entries. Along its axis the children follow one
// another: a child's margin faces the group's padding at the ends, and between two children the larger
// of the two facing margins separates them. Room left over goes to flexible space when the group has
// any, else in equal shares to the children that stretch; across the axis a stretching child fills the
// group (less its margins) and any other keeps its size. Roots (the screen, an area, a window) and
// scroll views place their children from their own corner (0, 0), since they are GUI groups too.
class GUILayoutGroup : public GUILayoutEntry {
public:
    bool isVertical = true;
    UI::RectOffset padding;
    bool ownOrigin = false; // children placed from (0, 0): roots and scroll views
    bool isScrollView = false;
    float scrollbarWidth = 0.0f; // scroll views: room a vertical bar takes when the content is taller
    Vector2 contentSize;         // scroll views: the laid-out size of the content
    Vector2 contentMinimum;      // scroll views: the smallest size the content needs
    bool narrowed = false;       // scroll views: laid out beside a vertical bar
    std::vector<GUILayoutOption> options;
    std::vector<std::unique_ptr<GUILayoutEntry>> entries;
    size_t cursor = 0; // the next entry handed out after the layout pass

    bool IsGroup() const override { return true; }
    GUILayoutEntry& Add(std::unique_ptr<GUILayoutEntry> entry);
    // The next entry in a pass after the layout pass; null when the pass asks for more than were laid out.
    GUILayoutEntry* Next();
    // Lays the group out in the rectangle (roots).
    void LayoutIn(const Rect& area);

    void CalcWidth() override;
    void CalcHeight() override;
    void SetHorizontal(float x, float width) override;
    void SetVertical(float y, float height) override;

private:
    void Measure(bool horizontal);
    void Place(bool horizontal, float start, float size);
};

} // namespace Engine
