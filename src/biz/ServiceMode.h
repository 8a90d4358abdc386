#pragma once

namespace PelkBiz {

// Which cross-promotion server is asked.
enum class ServiceMode { Disabled = 0, Development = 1, Staging = 2, Production = 3 };

} // namespace PelkBiz
