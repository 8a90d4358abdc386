#pragma once

namespace PelkUI {

// Color: every vertex takes the graphic's colour; VertexColor: vertex i takes the mesh's colour i.
enum class MeshGraphicColorMode { Color = 0, VertexColor = 1 };

} // namespace PelkUI
