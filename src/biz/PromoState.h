#pragma once

namespace PelkBiz {

// Where a load of the promotion tile stands.
enum class PromoState { Unknown = 0, Loading = 1, Complete = 2, Error = 3 };

} // namespace PelkBiz
