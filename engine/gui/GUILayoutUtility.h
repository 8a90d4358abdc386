#pragma once

#include "engine/core/math/Rect.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUILayoutOption.h"

#include <initializer_list>

namespace Engine {

class GUIStyle;
class GUILayoutGroup;

// Reserves rectangles in the automatic layout. In the layout pass each call adds an entry to the open
// group and returns a placeholder; in the passes after it the same calls, in the same order, return the
// rectangles the layout worked out (relative to the innermost GUI group). A pass that asks for more
// entries than the layout pass made logs one error and gets empty rectangles.
class GUILayoutUtility {
public:
    GUILayoutUtility() = delete;

    static Rect GetRect(const GUIContent& content, const GUIStyle& style,
                        std::initializer_list<GUILayoutOption> options = {});
    static Rect GetRect(float width, float height, std::initializer_list<GUILayoutOption> options = {});
    static Rect GetRect(float width, float height, const GUIStyle& style,
                        std::initializer_list<GUILayoutOption> options = {});
    static Rect GetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, const GUIStyle& style,
                        std::initializer_list<GUILayoutOption> options = {});
    // The rectangle of the last laid-out control or group (zero in the layout pass).
    static Rect GetLastRect();

    // Groups of the automatic layout (GUILayout's Begin/End calls use them).
    static GUILayoutGroup* BeginLayoutGroup(bool vertical, const GUIStyle& style,
                                            std::initializer_list<GUILayoutOption> options, bool scrollView = false);
    static void EndLayoutGroup();
};

} // namespace Engine
