#pragma once

namespace PelkLayout {

// An authoring choice only; nothing reads it at run time.
enum class ScalePreset { None = 0, Phone = 1, Tablet = 2, Custom = 3 };

} // namespace PelkLayout
