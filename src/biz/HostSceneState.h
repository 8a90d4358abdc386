#pragma once

namespace PelkBiz {

// Where the scene that hosts the business overlay stands.
enum class HostSceneState { Unknown = 0, WillAppear = 1, DidAppear = 2, WillDisappear = 3, DidDisappear = 4 };

} // namespace PelkBiz
