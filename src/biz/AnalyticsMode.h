#pragma once

namespace PelkBiz {

// Whether analytics runs, and against which project.
enum class AnalyticsMode { Disabled = 0, Development = 1, Production = 2 };

} // namespace PelkBiz
