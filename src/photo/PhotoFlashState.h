#pragma once

namespace PelkPhoto {

// Where a flash is in its life. Black is kept for stored values; no flash enters it.
enum class PhotoFlashState { Unknown = 0, Black = 1, White = 2, Fade = 3, Complete = 4 };

} // namespace PelkPhoto
