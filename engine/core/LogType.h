/*
 * Classifies log messages; the order of the enumerators is not their severity.
 */
#pragma once

namespace Engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

} // namespace Engine
