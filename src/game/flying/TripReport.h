#pragma once

#include "src/game/flying/FlyingSceneState.h"
#include "src/game/flying/PlaneControllerState.h"

#include "engine/core/ScopedConnection.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Aerivo::Moments {
class MomentManager;
}

namespace Aerivo::Flying {

// Tells, one line per change, how a trip goes: the flying scene's state ("aerivo: flying state Flying (frame
// 1234)"), the plane's ("aerivo: plane state TakingOff (frame 1200)") and every moment recorded ("aerivo: moment
// Whale (frame 1500)"). It tells once a frame; the flying scene's states are all told, in order, even those held for
// less than a frame (a trip without moments passes through its photographs within one), while a plane's state held
// for less than a frame is not. A new scene or a new plane is told with the state it has when first seen.
class TripReport {
public:
    using Writer = std::function<void(const std::string& line)>;
    explicit TripReport(Writer writer) : m_Writer(std::move(writer)) {}
    // The scene's changes are gathered by a handler that holds this report.
    TripReport(const TripReport&) = delete;
    TripReport& operator=(const TripReport&) = delete;

    // After every frame.
    void Update();

private:
    void Write(const std::string& what);
    void OnSceneStateDidChange(FlyingSceneState left, FlyingSceneState entered);
    void UpdateMoments(Moments::MomentManager* manager);

    Writer m_Writer;
    const void* m_Scene = nullptr;
    FlyingSceneState m_SceneState = FlyingSceneState::Unknown;
    // The states the scene entered since the last look, in order.
    std::vector<FlyingSceneState> m_SceneStatesEntered;
    // States gathered ahead of the announcement of their own entry, innermost last.
    std::vector<FlyingSceneState> m_ToldEarly;
    Engine::ScopedConnection m_SceneChanges;
    const void* m_Plane = nullptr;
    PlaneControllerState m_PlaneState = PlaneControllerState::Unknown;
    const void* m_Moments = nullptr;
    // How many moments of each kind have been told, for the manager seen last.
    std::map<std::string, size_t> m_MomentsTold;
};

} // namespace Aerivo::Flying
