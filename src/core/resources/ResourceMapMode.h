#pragma once

namespace PelkCore::Resources {

// The app always answers from the map asset (Player); the editor form exists for authoring tools only.
enum class ResourceMapMode { Editor = 0, Player = 1 };

} // namespace PelkCore::Resources
