#pragma once

namespace PelkCore::Submodules {

// The app always answers from the map asset (Player); the editor form exists for authoring tools only.
enum class SubmoduleMapMode { Editor = 0, Player = 1 };

} // namespace PelkCore::Submodules
