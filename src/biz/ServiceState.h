#pragma once

namespace PelkBiz {

// Where a load of the cross-promotion service stands.
enum class ServiceState { Unknown = 0, Loading = 1, Complete = 2, Error = 3 };

} // namespace PelkBiz
