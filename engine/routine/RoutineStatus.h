#pragma once

namespace Engine {

// Running: started and not finished. Ended: returned, or threw (the exception is logged).
// Stopped: stopped by code, by its host's deactivation or destruction, or never started (inactive host).
enum class RoutineStatus { Running, Ended, Stopped };

} // namespace Engine
