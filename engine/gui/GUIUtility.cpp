/*
 * Forwards control ids, the hot and keyboard controls and coordinate conversions to the current
 * GUISubsystem; no state is kept here. Only the rectangle conversion from screen to GUI and the
 * scaling about a pivot do work of their own, the latter by rewriting the subsystem's matrix.
 */
#include "engine/gui/GUIUtility.h"

#include "engine/gui/GUISubsystem.h"

#include <algorithm>

namespace Engine {

int GUIUtility::GetControlID(FocusType focus) {
    return GetControlID(0, focus);
}

int GUIUtility::GetControlID(int hint, FocusType focus) {
    return GUISubsystem::Current().NextControlId(hint, focus);
}

int GUIUtility::HotControl() {
    return GUISubsystem::Current().hotControl;
}

void GUIUtility::SetHotControl(int id) {
    GUISubsystem::Current().hotControl = id;
}

int GUIUtility::KeyboardControl() {
    return GUISubsystem::Current().keyboardControl;
}

void GUIUtility::SetKeyboardControl(int id) {
    GUISubsystem::Current().keyboardControl = id;
}

Vector2 GUIUtility::GUIToScreenPoint(Vector2 guiPoint) {
    return GUISubsystem::Current().GUIToScreen(guiPoint);
}

Vector2 GUIUtility::ScreenToGUIPoint(Vector2 screenPoint) {
    return GUISubsystem::Current().ScreenToGUI(screenPoint);
}

Rect GUIUtility::GUIToScreenRect(const Rect& guiRect) {
    return GUISubsystem::Current().GUIToScreenRect(guiRect);
}

Rect GUIUtility::ScreenToGUIRect(const Rect& screenRect) {
    GUISubsystem& gui = GUISubsystem::Current();
    const Vector2 a = gui.ScreenToGUI(screenRect.Position());
    const Vector2 b = gui.ScreenToGUI(Vector2(screenRect.XMax(), screenRect.YMax()));
    // A negative scale can swap the converted corners, so the edges are sorted: x values of 30 and
    // 10 give a rectangle from 10 to 30.
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void GUIUtility::ScaleAroundPivot(Vector2 scale, Vector2 pivot) {
    GUISubsystem& gui = GUISubsystem::Current();
    // The scale is multiplied in on the left of the current matrix, so the pivot has to be in
    // screen coordinates too.
    const Vector2 p = gui.GUIToScreen(pivot);
    // Read right to left: with a pivot at x 100 and scale 2, x 110 becomes 10, then 20, then 120,
    // while 100 stays put.
    const Matrix4x4 around = Matrix4x4::Translate(Vector3(p.x, p.y, 0.0f)) *
                             Matrix4x4::Scale(Vector3(scale.x, scale.y, 1.0f)) *
                             Matrix4x4::Translate(Vector3(-p.x, -p.y, 0.0f));
    gui.matrix = around * gui.matrix;
    // The inverse is stored separately, so it must be renewed with every change of the matrix.
    gui.inverseMatrix = gui.matrix.Inverse();
}

} // namespace Engine
