#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <vector>

namespace Engine {

// This frame's input snapshot (taken at the start of the frame). Positions are pixels, origin bottom left.
// Mouse events that the system synthesises from touches never reach it.
namespace Input {
int TouchCount();
// Touches in the order their fingers went down; an index out of range throws ArgumentOutOfRangeException.
Touch GetTouch(int index);
const std::vector<Touch>& Touches();
bool TouchSupported();

// Buttons 0 (primary), 1 (secondary), 2 (middle); other values read false.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector3 MousePosition();
bool MousePresent();

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool AnyKeyDown();

// Gravity and motion in g; a desktop reports the settable value, (0, 0, -1) unless set.
Vector3 Acceleration();
void SetAcceleration(const Vector3& acceleration);
} // namespace Input

} // namespace Engine
