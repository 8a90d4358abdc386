#pragma once

namespace PelkUI {

// The edge of a rectangle an outline band follows.
enum class EdgeType { Top = 0, Left = 1, Bottom = 2, Right = 3 };

} // namespace PelkUI
