/*
 * Gives access to the screen values that live in the current InputSubsystem; no state is kept
 * here. State() looks the subsystem up on each call, so reads and writes go to whichever one is
 * current at that moment. Size, dpi and orientation setters filter their input first, and a
 * refused value leaves the old one in place.
 */
#include "engine/input/Screen.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/InputSubsystem.h"

namespace Engine::Screen {

namespace {
InputSubsystem::ScreenState& State() {
    return InputSubsystem::Current().screen;
}
} // namespace

int Width() {
    return State().width;
}

int Height() {
    return State().height;
}

void SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error(Format("Screen resolution {0}x{1} refused: both sides must be at least 1 pixel.", width, height));
        return;
    }
    State().width = width;
    State().height = height;
}

float Dpi() {
    return State().dpi;
}

void SetDpi(float dpi) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(dpi >= 0.0f)) {
        Log::Error(Format("Screen dpi {0} refused: it must be 0 (unknown) or positive.", dpi));
        return;
    }
    State().dpi = dpi;
}

Rect SafeArea() {
    const auto& s = State();
    // Without a set area the rectangle is built from the present size, so 1920x1080 gives (0, 0,
    // 1920, 1080).
    if (s.safeAreaSet) return s.safeArea;
    return Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
}

void SetSafeArea(const Rect& area) {
    State().safeArea = area;
    State().safeAreaSet = true;
}

void ResetSafeArea() {
    // Clearing the flag is enough: the stored rectangle stays but is no longer read.
    State().safeAreaSet = false;
}

ScreenOrientation Orientation() {
    return State().orientation;
}

void SetOrientation(ScreenOrientation orientation) {
    // Unknown is dropped as silently as AutoRotation, so neither value is stored through this
    // setter.
    if (orientation == ScreenOrientation::AutoRotation || orientation == ScreenOrientation::Unknown) return;
    State().orientation = orientation;
}

bool AutorotateToPortrait() {
    return State().autorotateToPortrait;
}

void SetAutorotateToPortrait(bool allowed) {
    State().autorotateToPortrait = allowed;
}

bool AutorotateToPortraitUpsideDown() {
    return State().autorotateToPortraitUpsideDown;
}

void SetAutorotateToPortraitUpsideDown(bool allowed) {
    State().autorotateToPortraitUpsideDown = allowed;
}

bool AutorotateToLandscapeLeft() {
    return State().autorotateToLandscapeLeft;
}

void SetAutorotateToLandscapeLeft(bool allowed) {
    State().autorotateToLandscapeLeft = allowed;
}

bool AutorotateToLandscapeRight() {
    return State().autorotateToLandscapeRight;
}

void SetAutorotateToLandscapeRight(bool allowed) {
    State().autorotateToLandscapeRight = allowed;
}

} // namespace Engine::Screen
