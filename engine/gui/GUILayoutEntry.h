#pragma once

#include "engine/core/math/Rect.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUILayoutOption.h"
#include "engine/ui/RectOffset.h"

#include <memory>
#include <span>

namespace Engine {

class GUIStyle;

// One item of the automatic layout: its smallest and largest size, whether it takes the room left over
// (stretch; flexible space takes it before anything else), its margins, and the rectangle the layout gave
// it. Built in the layout pass, read back in the passes after it.
class GUILayoutEntry {
public:
    GUILayoutEntry() = default;
    GUILayoutEntry(float minW, float maxW, float minH, float maxH, const GUIStyle& style);
    virtual ~GUILayoutEntry() = default;

    float minWidth = 0.0f, maxWidth = 0.0f, minHeight = 0.0f, maxHeight = 0.0f;
    bool stretchWidth = false, stretchHeight = false;
    bool flexibleWidth = false, flexibleHeight = false;
    UI::RectOffset margin;
    Rect rect;
    // Word-wrapped text: its height follows the width the layout gives it.
    std::shared_ptr<const GUIStyle> wrapStyle;
    GUIContent wrapContent;

    virtual bool IsGroup() const { return false; }
    virtual void CalcWidth() {}
    virtual void CalcHeight();
    virtual void SetHorizontal(float x, float width);
    virtual void SetVertical(float y, float height);
    void ApplyOptions(std::span<const GUILayoutOption> options);
};

} // namespace Engine
