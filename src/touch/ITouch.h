/*
 * The read-only view of a touch: its current phase and its 2D position.
 */
#pragma once

#include "src/touch/TouchPhase.h"

#include "engine/core/math/Vector2.h"

namespace PelkTouch {

class ITouch {
public:
    virtual ~ITouch() = default;
    virtual TouchPhase Phase() const = 0;
    virtual Engine::Vector2 Position() const = 0;
};

} // namespace PelkTouch
