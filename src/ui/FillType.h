#pragma once

namespace PelkUI {

// None draws nothing.
enum class FillType { None = 0, Fill = 1 };

} // namespace PelkUI
