#pragma once

#include "engine/core/Asset.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/gui/GUIContent.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GUISkin;
class GUIStyle;
class Texture2D;

// The immediate-mode controls at explicit rectangles, called from OnGUI (see GUISubsystem for the
// passes). Rectangles are in GUI units relative to the innermost group (area, group, scroll view,
// window); the GUI matrix maps them to the screen (top-left origin). A control handles the pointer or key
// event of its pass, uses it when it takes it, and draws in the repaint pass. A control without a style
// takes the current skin's standard one (GUI::GetSkin()).
//
// Pointer controls capture the pointer at a press inside them (they become the hot control); a button,
// toggle or grid cell fires when that pointer is released inside it, so a press that began elsewhere
// never fires one. While GUI::GetEnabled() is false controls draw at half alpha and take no input.
class GUI {
public:
    GUI() = delete;

    // --- state, reset before each behaviour's call ------------------------------------------------------
    static const Asset<GUISkin>& GetSkin();
    // Null means the default skin.
    static void SetSkin(Asset<GUISkin> skin);
    // Tints everything (colour), the texts (content colour) and the backgrounds (background colour).
    static Color GetColor();
    static void SetColor(const Color& color);
    static Color GetContentColor();
    static void SetContentColor(const Color& color);
    static Color GetBackgroundColor();
    static void SetBackgroundColor(const Color& color);
    static bool GetEnabled();
    static void SetEnabled(bool enabled);
    // True once a control changed its value in this behaviour's call (GUI.changed); settable.
    static bool GetChanged();
    static void SetChanged(bool changed);
    // The calling behaviour's GUI depth, from the next frame's order on (lower is on top).
    static int GetDepth();
    static void SetDepth(int depth);
    // Maps GUI coordinates to the screen; pointer positions go through its inverse.
    static const Matrix4x4& GetMatrix();
    static void SetMatrix(const Matrix4x4& matrix);

    // --- controls -----------------------------------------------------------------------------------------
    static void Label(const Rect& position, const GUIContent& content);
    static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static void Box(const Rect& position, const GUIContent& content);
    static void Box(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static void DrawTexture(const Rect& position, const Asset<Texture2D>& image);
    // True in the pass of the release that completes a click on it.
    static bool Button(const Rect& position, const GUIContent& content);
    static bool Button(const Rect& position, const GUIContent& content, const GUIStyle& style);
    // True in every repaint pass while it is held and the pointer is over it.
    static bool RepeatButton(const Rect& position, const GUIContent& content);
    static bool RepeatButton(const Rect& position, const GUIContent& content, const GUIStyle& style);
    // The value, flipped once per click.
    static bool Toggle(const Rect& position, bool value, const GUIContent& content);
    static bool Toggle(const Rect& position, bool value, const GUIContent& content, const GUIStyle& style);
    // The value between left and right (either order): a press on the slider moves the thumb's centre to
    // the pointer, a drag follows it.
    static float HorizontalSlider(const Rect& position, float value, float left, float right);
    static float HorizontalSlider(const Rect& position, float value, float left, float right, const GUIStyle& slider,
                                  const GUIStyle& thumb);
    // The selected index: cells in rows of xCount, a click selects the cell it ends on.
    static int SelectionGrid(const Rect& position, int selected, const std::vector<GUIContent>& contents, int xCount);
    static int SelectionGrid(const Rect& position, int selected, const std::vector<GUIContent>& contents, int xCount,
                             const GUIStyle& style);
    // A single-line text field: a press gives it the keyboard, typed characters append, backspace removes
    // the last one, return and escape give the keyboard up. maxLength -1: no limit (in characters).
    static std::string TextField(const Rect& position, const std::string& text, int maxLength = -1);
    static std::string TextField(const Rect& position, const std::string& text, int maxLength, const GUIStyle& style);

    // --- groups ------------------------------------------------------------------------------------------
    // Controls inside use the group's corner as (0, 0) and are clipped to it.
    static void BeginGroup(const Rect& position);
    static void BeginGroup(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static void EndGroup();
    // A view of viewRect through position, scrolled by the returned position (clamped to the content).
    // Scrollbars show when the content is larger (or always, when asked); the content can also be dragged.
    static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect,
                                   bool alwaysShowHorizontal = false, bool alwaysShowVertical = false);
    static void EndScrollView();

    // --- windows -----------------------------------------------------------------------------------------
    // A window of the calling behaviour, drawn over its other controls; `function` draws its contents in the
    // window's own coordinates (a group at the window's rectangle) and gets the id. The id keeps the window's
    // place in the front-to-back order and its layout across frames. Returns the rectangle, moved when the
    // window was dragged in this pass. A press inside a window brings it to the front and focuses it.
    static Rect Window(int id, const Rect& clientRect, std::function<void(int)> function, const GUIContent& title);
    static Rect Window(int id, const Rect& clientRect, std::function<void(int)> function, const GUIContent& title,
                       const GUIStyle& style);
    // Inside a window function: a press in the rectangle (window coordinates) starts dragging the window.
    static void DragWindow(const Rect& position);
    // The whole window is the handle.
    static void DragWindow();
    static void FocusWindow(int windowId);
    static void BringWindowToFront(int windowId);
    static void BringWindowToBack(int windowId);
    static void UnfocusWindow();
};

} // namespace Engine
