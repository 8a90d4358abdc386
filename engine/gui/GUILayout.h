#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUILayoutOption.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace Engine {

class GUIStyle;

// The controls of GUI, placed by the automatic layout: each reserves its rectangle (GUILayoutUtility::
// GetRect with the content's size in the style) in the open group and then runs the GUI control there.
// Outside any area or window the controls go down the screen from its top-left corner. Groups take a
// style: its background is drawn behind the group, its padding insets the children, its margin spaces
// the group in its parent. Options override sizes: Width / Height fix one and stop stretching, Min / Max
// bound it, ExpandWidth / ExpandHeight switch stretching.
class GUILayout {
public:
    GUILayout() = delete;
    using Options = std::initializer_list<GUILayoutOption>;

    static void Label(const GUIContent& content, Options options = {});
    static void Label(const GUIContent& content, const GUIStyle& style, Options options = {});
    static void Box(const GUIContent& content, Options options = {});
    static void Box(const GUIContent& content, const GUIStyle& style, Options options = {});
    static bool Button(const GUIContent& content, Options options = {});
    static bool Button(const GUIContent& content, const GUIStyle& style, Options options = {});
    static bool RepeatButton(const GUIContent& content, Options options = {});
    static bool RepeatButton(const GUIContent& content, const GUIStyle& style, Options options = {});
    static bool Toggle(bool value, const GUIContent& content, Options options = {});
    static bool Toggle(bool value, const GUIContent& content, const GUIStyle& style, Options options = {});
    static float HorizontalSlider(float value, float left, float right, Options options = {});
    static int SelectionGrid(int selected, const std::vector<GUIContent>& contents, int xCount, Options options = {});
    static int SelectionGrid(int selected, const std::vector<GUIContent>& contents, int xCount, const GUIStyle& style,
                             Options options = {});
    static std::string TextField(const std::string& text, Options options = {});
    static std::string TextField(const std::string& text, int maxLength, const GUIStyle& style, Options options = {});

    // Room that takes what is left over along the group's axis, before any stretching control.
    static void FlexibleSpace();
    // A fixed gap along the group's axis.
    static void Space(float pixels);

    static void BeginHorizontal(Options options = {});
    static void BeginHorizontal(const GUIStyle& style, Options options = {});
    static void EndHorizontal();
    static void BeginVertical(Options options = {});
    static void BeginVertical(const GUIStyle& style, Options options = {});
    static void EndVertical();
    // A fixed rectangle (in the enclosing group's coordinates) with a layout of its own inside.
    static void BeginArea(const Rect& screenRect);
    static void BeginArea(const Rect& screenRect, const GUIContent& content, const GUIStyle& style);
    static void EndArea();
    // A scroll view that fills the room the layout gives it; the content is laid out inside it.
    static Vector2 BeginScrollView(Vector2 scrollPosition, Options options = {});
    static Vector2 BeginScrollView(Vector2 scrollPosition, const GUIStyle& background, Options options = {});
    static void EndScrollView();
    // GUI::Window whose contents are laid out automatically inside the window style's padding.
    static Rect Window(int id, const Rect& screenRect, std::function<void(int)> function, const GUIContent& title,
                       Options options = {});
    static Rect Window(int id, const Rect& screenRect, std::function<void(int)> function, const GUIContent& title,
                       const GUIStyle& style, Options options = {});

    static GUILayoutOption Width(float width);
    static GUILayoutOption Height(float height);
    static GUILayoutOption MinWidth(float width);
    static GUILayoutOption MaxWidth(float width);
    static GUILayoutOption MinHeight(float height);
    static GUILayoutOption MaxHeight(float height);
    static GUILayoutOption ExpandWidth(bool expand);
    static GUILayoutOption ExpandHeight(bool expand);
};

} // namespace Engine
