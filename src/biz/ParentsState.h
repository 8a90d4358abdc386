#pragma once

namespace PelkBiz {

// Where the parents' button stands.
enum class ParentsState { Unknown = 0, Loading = 1, Complete = 2, Error = 3 };

} // namespace PelkBiz
