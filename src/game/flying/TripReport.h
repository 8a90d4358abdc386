#pragma once

#include "src/game/flying/FlyingSceneState.h"
#include "src/game/flying/PlaneControllerState.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace Aerivo::Moments {
class MomentManager;
}

namespace Aerivo::Flying {

// Tells, one line per change, how a trip goes: the flying scene's state ("aerivo: flying state Flying (frame
// 1234)"), the plane's ("aerivo: plane state TakingOff (frame 1200)") and every moment recorded ("aerivo: moment
// Whale (frame 1500)"). It looks once a frame, so a state held for less than a frame is not told. A new scene or a
// new plane is told with the state it has when first seen.
class TripReport {
public:
    using Writer = std::function<void(const std::string& line)>;
    explicit TripReport(Writer writer) : m_Writer(std::move(writer)) {}

    // After every frame.
    void Update();

private:
    void Write(const std::string& what);
    void UpdateMoments(Moments::MomentManager* manager);

    Writer m_Writer;
    const void* m_Scene = nullptr;
    FlyingSceneState m_SceneState = FlyingSceneState::Unknown;
    const void* m_Plane = nullptr;
    PlaneControllerState m_PlaneState = PlaneControllerState::Unknown;
    const void* m_Moments = nullptr;
    // How many moments of each kind have been told, for the manager seen last.
    std::map<std::string, size_t> m_MomentsTold;
};

} // namespace Aerivo::Flying
