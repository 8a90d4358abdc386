#pragma once

namespace PelkDebug {

// Which messages of a console group also pop up as a toast.
enum class ConsoleToastLevel { None = 0, Errors = 1, Warnings = 2, All = 3 };

} // namespace PelkDebug
