/*
 * Free functions that read the input snapshot of the current runtime's InputSubsystem. They keep
 * no state of their own, so touch, mouse and key answers hold until the next OnInput; acceleration
 * is the exception, as it is a plain value that can change at once.
 */
#include "engine/input/Input.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/input/InputSubsystem.h"

namespace Engine::Input {

int TouchCount() {
    return static_cast<int>(InputSubsystem::Current().Touches().size());
}

Touch GetTouch(int index) {
    const auto& touches = InputSubsystem::Current().Touches();
    // With two touches, 0 and 1 are valid and 2 throws.
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw ArgumentOutOfRangeException(
            Format("Touch index {0} is out of range (count {1}).", index, static_cast<int>(touches.size())), "index");
    return touches[static_cast<size_t>(index)];
}

// Refers to the subsystem's own list, which OnInput clears and refills; copy what must outlast the
// frame.
const std::vector<Touch>& Touches() {
    return InputSubsystem::Current().Touches();
}

bool TouchSupported() {
    return true;
}

bool GetMouseButton(int button) {
    return InputSubsystem::Current().MouseHeld(button);
}

bool GetMouseButtonDown(int button) {
    return InputSubsystem::Current().MouseDown(button);
}

bool GetMouseButtonUp(int button) {
    return InputSubsystem::Current().MouseUp(button);
}

Vector3 MousePosition() {
    return Vector3(InputSubsystem::Current().MousePosition());
}

bool MousePresent() {
    return true;
}

bool GetKey(KeyCode key) {
    return InputSubsystem::Current().KeyHeld(key);
}

bool GetKeyDown(KeyCode key) {
    return InputSubsystem::Current().KeyDown(key);
}

bool GetKeyUp(KeyCode key) {
    return InputSubsystem::Current().KeyUp(key);
}

bool AnyKeyDown() {
    return InputSubsystem::Current().AnyKeyDown();
}

Vector3 Acceleration() {
    return InputSubsystem::Current().acceleration;
}

void SetAcceleration(const Vector3& acceleration) {
    // Stays until set again or until a touch script's acceleration event overwrites it.
    InputSubsystem::Current().acceleration = acceleration;
}

} // namespace Engine::Input
