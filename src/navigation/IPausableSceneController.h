#pragma once

namespace PelkNavigation {

// A scene controller whose scene can be paused.
class IPausableSceneController {
public:
    virtual ~IPausableSceneController() = default;

    virtual bool IsPaused() const = 0;
    virtual void SetIsPaused(bool paused) = 0;
};

} // namespace PelkNavigation
