#pragma once

#include "engine/core/math/Rect.h"
#include "engine/input/ScreenOrientation.h"

namespace Engine {

// The screen (or window, or off-screen buffer) the engine draws to, in pixels. Every value is settable so
// tests can play any device; the windowed host writes the window's size when it changes.
namespace Screen {
int Width();
int Height();
// Sizes below 1 are refused (logged). The safe area follows the new size unless one was set.
void SetResolution(int width, int height);
// Dots per inch; 0 when the device does not say.
float Dpi();
void SetDpi(float dpi);
// The part of the screen free of notches and rounded corners, origin bottom left; the whole screen by default.
Rect SafeArea();
void SetSafeArea(const Rect& area);
void ResetSafeArea();

ScreenOrientation Orientation();
// Setting AutoRotation keeps the present orientation and lets the permissions below decide.
void SetOrientation(ScreenOrientation orientation);
bool AutorotateToPortrait();
void SetAutorotateToPortrait(bool allowed);
bool AutorotateToPortraitUpsideDown();
void SetAutorotateToPortraitUpsideDown(bool allowed);
bool AutorotateToLandscapeLeft();
void SetAutorotateToLandscapeLeft(bool allowed);
bool AutorotateToLandscapeRight();
void SetAutorotateToLandscapeRight(bool allowed);
} // namespace Screen

} // namespace Engine
