#pragma once

#include "src/game/flying/FlyingSceneState.h"
#include "src/game/flying/PlaneControllerState.h"

#include "engine/core/ScopedConnection.h"

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Aerivo::Moments {
class MomentManager;
}

namespace Aerivo::Flying {

class PlaneController;

// Tells, one line per change, how a trip goes: the flying scene's state ("aerivo: flying state Flying (frame
// 1234)"), the plane's ("aerivo: plane state TakingOff (frame 1200)") and every moment recorded ("aerivo: moment
// Whale (frame 1500)"). It tells once a frame; the flying scene's states are all told, in order, even those held for
// less than a frame (a trip without moments passes through its photographs within one), while a plane's state held
// for less than a frame is not. A new scene or a new plane is told with the state it has when first seen.
// Along the flight it tells every object the travel spawner puts out or is handed ("aerivo: spawned Whale (frame
// 1400)"), every one of them met ("aerivo: met Whale (frame 1450)": the plane's body or one of its bullets touches one
// of the object's colliders, or a finger comes down on one), every buff that starts on the plane ("aerivo: buff Speed
// (frame 1460)") and every reaction a seated passenger starts ("aerivo: reaction Dervy InflightYay (frame 1451)").
// Kinds are the objects' names as their templates give them.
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
    void UpdateSpawns(PlaneController* plane);
    void UpdateBuffs(PlaneController* plane);
    void UpdateReactions(PlaneController* plane);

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
    // The travel spawner's objects present at the last look (by instance id), and those of them met already.
    const void* m_Spawner = nullptr;
    std::set<int> m_Spawned;
    std::set<int> m_Met;
    // The plane's buffs at the last look (by instance id).
    std::set<int> m_Buffs;
    // Each seated passenger's state at the last look (by instance id).
    std::map<int, int> m_PassengerStates;
};

} // namespace Aerivo::Flying
