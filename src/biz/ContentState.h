#pragma once

namespace PelkBiz {

// Where an overlay content's slide stands.
enum class ContentState { Unknown = 0, TurnOn = 1, On = 2, TurnOff = 3, Off = 4 };

} // namespace PelkBiz
