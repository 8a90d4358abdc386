#pragma once

#include "src/game/flying/PlaneController.h"

namespace FlyingTest {

// A plane whose state and speed only the test sets: it neither starts on the runway nor steps nor runs entry
// actions, so it stays where the test puts it and what reads it shows alone.
class StillPlane : public Aerivo::Flying::PlaneController {
protected:
    void Start() override {}
    void Update() override {}
    void OnStateDidChange(Aerivo::Flying::PlaneControllerState, Aerivo::Flying::PlaneControllerState) override {}
};

} // namespace FlyingTest
