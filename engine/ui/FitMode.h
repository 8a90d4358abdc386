/*
 * Lists how a fitter sizes one axis; Unconstrained leaves it alone.
 */
#pragma once

namespace Engine::UI {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

} // namespace Engine::UI
