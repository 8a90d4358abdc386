#pragma once

namespace PelkUI {

// None draws nothing; Outer puts the band outside the shape's edge, Inner inside it.
enum class OutlineType { None = 0, Outer = 1, Inner = 2 };

} // namespace PelkUI
