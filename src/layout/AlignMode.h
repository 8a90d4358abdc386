/*
 * Numbers the nine snap positions 1 to 9; Align::Apply ignores values outside that range.
 */
#pragma once

namespace PelkLayout {

enum class AlignMode {
    None = 0,
    TopLeft = 1,
    TopCenter = 2,
    TopRight = 3,
    MiddleLeft = 4,
    MiddleCenter = 5,
    MiddleRight = 6,
    BottomLeft = 7,
    BottomCenter = 8,
    BottomRight = 9
};

} // namespace PelkLayout
