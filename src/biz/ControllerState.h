#pragma once

namespace PelkBiz {

// Where the business overlay stands: started, and how the scene that hosts its buttons appears.
enum class ControllerState {
    Unknown = 0,
    Started = 1,
    SceneWillAppear = 2,
    SceneDidAppear = 3,
    SceneWillDisappear = 4,
    SceneDidDisappear = 5
};

} // namespace PelkBiz
