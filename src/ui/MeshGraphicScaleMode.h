#pragma once

namespace PelkUI {

// How mesh units map to rectangle units. None: PixelsPerUnit on both axes; the Fill modes stretch the mesh
// bounds over the rectangle (FillHorizontal / FillVertical on one axis, PixelsPerUnit on the other).
enum class MeshGraphicScaleMode {
    None = 0,
    AspectFill = 1,
    AspectFit = 2,
    Fill = 3,
    FillHorizontal = 4,
    FillVertical = 5
};

} // namespace PelkUI
