#pragma once

namespace PelkDebug {

// How severe a console message is, and how severe a message a group still toasts: a group at level L toasts the
// messages at L or lower, so `None` toasts nothing and `Messages` everything.
enum class ConsoleMessageLevel { None = 0, Exceptions = 1, Errors = 2, Warnings = 3, Messages = 4 };

} // namespace PelkDebug
