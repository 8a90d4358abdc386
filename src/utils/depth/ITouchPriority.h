#pragma once

namespace PelkUtils::Depth {

// What LayerRankedTouchPriority drives: a touch target's registration priority (higher wins the touch).
class ITouchPriority {
public:
    virtual ~ITouchPriority() = default;
    virtual int Priority() const = 0;
    virtual void SetPriority(int priority) = 0;
};

} // namespace PelkUtils::Depth
