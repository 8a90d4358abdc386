/*
 * Lists the device classes, whose values index the factors in Scale.
 */
#pragma once

namespace PelkLayout {

enum class ScaleDevice { Unknown = 0, Phone = 1, Tablet = 2 };

} // namespace PelkLayout
