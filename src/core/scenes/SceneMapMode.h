#pragma once

namespace PelkCore::Scenes {

// The app always answers from the map asset (Player); the editor form exists for authoring tools only.
enum class SceneMapMode { Editor = 0, Player = 1 };

} // namespace PelkCore::Scenes
