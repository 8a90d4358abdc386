#pragma once

#include "src/game/flying/IShiftable.h"
#include "src/game/flying/ITravelSpawnable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Aerivo::Interactive {

class InteractiveObjectCourse;
class InteractiveObjectGroupSpawner;

// The travel-spawn lifecycle of an interactive object: the objects spawned together (a group or a course) share one
// list of friends and are removed together; an object that was never on screen may go at a larger distance from the
// plane than one that was. An object that leaves its tile when spawned follows the world's shifts itself.
class SpawnTravelObjectDestroyLogic : public Engine::Behaviour,
                                      public Flying::ITravelSpawnable,
                                      public Flying::IShiftable {
public:
    using FriendList = std::vector<Engine::Ref<SpawnTravelObjectDestroyLogic>>;

    SpawnTravelObjectDestroyLogic();
    // A copy is a new object: it keeps the authored values but starts with a list of its own.
    SpawnTravelObjectDestroyLogic(const SpawnTravelObjectDestroyLogic& other);
    SpawnTravelObjectDestroyLogic& operator=(const SpawnTravelObjectDestroyLogic&) = delete;

    void PreShift() override;
    void PostShift() override;
    // Moves the object only when it left its tile on spawning; one under its tile moves with the tile.
    void Shift(Engine::Vector2 delta) override;
    // Makes the friends list: the members the group spawner or the course created (the course's when both are
    // there), then this object; every member's root step runs and every member shares the one list.
    void OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) override;
    // Reading runs the group's distance test, which may mark the whole group; the function answers DestroyMe.
    std::function<bool(float)> CanBeDistanceCulled() override;

    // A new instance of `original` for a group or a course, and the lifecycle component on its root; an instance
    // without one cannot join the group: it is logged (with `context`) and destroyed, and none is returned.
    static SpawnTravelObjectDestroyLogic* InstantiateMember(const Engine::GameObject* original,
                                                            const Engine::Object* context);

    // Whether this object's applicable distance is strictly less than `distance`.
    bool CanBeCulled(float distance) const;
    // The distance that applies now: DestroyDistance once seen, else DestroyDistanceIfNeverSeen.
    float ApplicableDestroyDistance() const;

    const std::shared_ptr<FriendList>& Friends() const { return m_Friends; }
    void SetFriends(std::shared_ptr<FriendList> friends);
    bool InteractiveObjectSeenByPlayer() const { return m_InteractiveObjectSeenByPlayer; }
    void SetInteractiveObjectSeenByPlayer(bool seen) { m_InteractiveObjectSeenByPlayer = seen; }
    bool DestroyMe() const { return m_DestroyMe; }
    void SetDestroyMe(bool destroy) { m_DestroyMe = destroy; }
    float DestroyDistance() const { return m_DestroyDistance; }
    void SetDestroyDistance(float distance) { m_DestroyDistance = distance; }
    float DestroyDistanceIfNeverSeen() const { return m_DestroyDistanceIfNeverSeen; }
    void SetDestroyDistanceIfNeverSeen(float distance) { m_DestroyDistanceIfNeverSeen = distance; }
    bool OnTravelSpawnedSetParentToRoot() const { return m_OnTravelSpawnedSetParentToRoot; }
    void SetOnTravelSpawnedSetParentToRoot(bool toRoot) { m_OnTravelSpawnedSetParentToRoot = toRoot; }
    Engine::Vector2 PreShiftPosition() const { return m_PreShiftPosition; }
    Engine::Transform* Transform();
    InteractiveObjectGroupSpawner* GroupSpawner();
    InteractiveObjectCourse* CourseSpawner();

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(SpawnTravelObjectDestroyLogic);

    // Leaves the tile for the top of the hierarchy when set to, then steps one unit back in depth.
    void RootUpdate();
    void RunGroupDistanceTest();
    Engine::Routine SeenTest();

    Engine::Ref<Engine::Transform> m_Transform;
    bool m_OnTravelSpawnedSetParentToRoot = false;
    float m_DestroyDistance = 15.0f;
    float m_DestroyDistanceIfNeverSeen = 40.0f;
    std::shared_ptr<FriendList> m_Friends;
    Engine::Ref<InteractiveObjectGroupSpawner> m_InteractiveObjectGroupSpawner;
    Engine::Ref<InteractiveObjectCourse> m_InteractiveObjectCourseSpawner;
    bool m_InteractiveObjectSeenByPlayer = false;
    bool m_DestroyMe = false;
    Engine::Vector2 m_PreShiftPosition;
};

} // namespace Aerivo::Interactive
