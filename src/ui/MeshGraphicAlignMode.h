#pragma once

namespace PelkUI {

// Where the scaled mesh sits in the rectangle; None puts the mesh's own origin on the rectangle's centre.
enum class MeshGraphicAlignMode {
    None = 0,
    UpperLeft = 1,
    UpperCenter = 2,
    UpperRight = 3,
    MiddleLeft = 4,
    MiddleCenter = 5,
    MiddleRight = 6,
    LowerLeft = 7,
    LowerCenter = 8,
    LowerRight = 9
};

} // namespace PelkUI
