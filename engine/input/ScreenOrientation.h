/*
 * Numbers the orientations explicitly, with an unknown and an automatic value.
 */
#pragma once

namespace Engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

} // namespace Engine
