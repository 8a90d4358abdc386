/*
 * Manages a set of spawned objects that live and go as one. OnTravelSpawned builds a list of
 * members and gives the same list to each of them. From then on a per-frame routine marks the
 * members as seen once one is on screen, and a distance test marks them for removal only when each
 * is far enough from the plane. The flags sit on the single objects, but the shared list is what
 * carries a change from one member to the rest. Members are held by reference and checked before
 * use, since some may be gone.
 */
#include "src/game/interactive/SpawnTravelObjectDestroyLogic.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/InteractiveObjectCourse.h"
#include "src/game/interactive/InteractiveObjectGroupSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/routine/NextFrame.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::SpawnTravelObjectDestroyLogic, "Aerivo.Interactive.SpawnTravelObjectDestroyLogic") {
    type.Base<Engine::Behaviour>()
        .Field("m_OnTravelSpawnedSetParentToRoot", &Self::m_OnTravelSpawnedSetParentToRoot)
        .Field("m_DestroyDistance", &Self::m_DestroyDistance)
        .Field("m_DestroyDistanceIfNeverSeen", &Self::m_DestroyDistanceIfNeverSeen);
}

namespace Aerivo::Interactive {

using Engine::Vector2;
using Engine::Vector3;

// The list starts empty but never null, so the other methods can dereference it unchecked; this
// object joins it in OnTravelSpawned.
SpawnTravelObjectDestroyLogic::SpawnTravelObjectDestroyLogic() : m_Friends(std::make_shared<FriendList>()) {}

// The cached components and the seen and destroy flags are left at their defaults, so a copy looks
// up its own components and does not start out already marked.
SpawnTravelObjectDestroyLogic::SpawnTravelObjectDestroyLogic(const SpawnTravelObjectDestroyLogic& other)
    : Engine::Behaviour(other), m_OnTravelSpawnedSetParentToRoot(other.m_OnTravelSpawnedSetParentToRoot),
      m_DestroyDistance(other.m_DestroyDistance), m_DestroyDistanceIfNeverSeen(other.m_DestroyDistanceIfNeverSeen),
      m_Friends(std::make_shared<FriendList>()) {}

Engine::Transform* SpawnTravelObjectDestroyLogic::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

InteractiveObjectGroupSpawner* SpawnTravelObjectDestroyLogic::GroupSpawner() {
    if (!m_InteractiveObjectGroupSpawner)
        m_InteractiveObjectGroupSpawner = GetComponent<InteractiveObjectGroupSpawner>();
    return m_InteractiveObjectGroupSpawner.Get();
}

InteractiveObjectCourse* SpawnTravelObjectDestroyLogic::CourseSpawner() {
    if (!m_InteractiveObjectCourseSpawner) m_InteractiveObjectCourseSpawner = GetComponent<InteractiveObjectCourse>();
    return m_InteractiveObjectCourseSpawner.Get();
}

// A null argument becomes an empty list, which keeps m_Friends valid. A given list is shared with
// the caller, not copied.
void SpawnTravelObjectDestroyLogic::SetFriends(std::shared_ptr<FriendList> friends) {
    m_Friends = friends ? std::move(friends) : std::make_shared<FriendList>();
}

// With the defaults, 15 units once seen and 40 before that.
float SpawnTravelObjectDestroyLogic::ApplicableDestroyDistance() const {
    return m_InteractiveObjectSeenByPlayer ? m_DestroyDistance : m_DestroyDistanceIfNeverSeen;
}

SpawnTravelObjectDestroyLogic* SpawnTravelObjectDestroyLogic::InstantiateMember(const Engine::GameObject* original,
                                                                                const Engine::Object* context) {
    Engine::GameObject* copy = Engine::Object::Instantiate(original);
    auto* logic = copy->GetComponent<SpawnTravelObjectDestroyLogic>();
    if (logic) return logic;
    Engine::Log::ErrorFormat(context, "{0} has no SpawnTravelObjectDestroyLogic on its root; not spawned",
                             original->Name());
    Engine::Object::Destroy(copy);
    return nullptr;
}

// At exactly the applicable distance the answer is no: a seen object with the default 15 fails at
// 15 and passes at 15.1.
bool SpawnTravelObjectDestroyLogic::CanBeCulled(float distance) const {
    return ApplicableDestroyDistance() < distance;
}

void SpawnTravelObjectDestroyLogic::OnTravelSpawned(Flying::TravelSpawnController* controller,
                                                    Flying::TravelSpawnConfig* config) {
    const auto listOf = [](const std::vector<SpawnTravelObjectDestroyLogic*>& created) {
        return std::make_shared<FriendList>(created.begin(), created.end());
    };
    if (InteractiveObjectGroupSpawner* group = GroupSpawner())
        m_Friends = listOf(group->OnTravelSpawned(controller, config));
    if (InteractiveObjectCourse* course = CourseSpawner())
        m_Friends = listOf(course->OnTravelSpawned(controller, config));
    // Added after the spawners have replaced the list, or this object would be lost from it.
    // Without a spawner the object forms a group of one.
    m_Friends->emplace_back(this);
    // A copy of the list: a member's root step may not change what is walked.
    const FriendList members = *m_Friends;
    for (const auto& member : members)
        if (SpawnTravelObjectDestroyLogic* live = member.Get()) live->RootUpdate();
    // Hands over the pointer, not a copy, so a later change to the list reaches each member.
    for (const auto& member : members)
        if (SpawnTravelObjectDestroyLogic* live = member.Get()) live->m_Friends = m_Friends;
}

void SpawnTravelObjectDestroyLogic::RootUpdate() {
    Engine::Transform* transform = Transform();
    if (m_OnTravelSpawnedSetParentToRoot) {
        Engine::Transform* top = transform->Root();
        // An object already at the top is its own root and must not become its own parent.
        if (top != transform) transform->SetParent(top, true);
    }
    // The depth step applies whether or not the parent changed.
    transform->SetPosition(transform->Position() + Vector3(0.0f, 0.0f, 1.0f));
}

// The test runs here, not when the returned function is called. That function ignores its distance
// argument and reads the flag live, so it also notices a mark set later by another member. It
// answers false once the object is gone.
std::function<bool(float)> SpawnTravelObjectDestroyLogic::CanBeDistanceCulled() {
    RunGroupDistanceTest();
    Engine::Ref<SpawnTravelObjectDestroyLogic> self(this);
    return [self](float) {
        const SpawnTravelObjectDestroyLogic* live = self.Get();
        return live && live->m_DestroyMe;
    };
}

// Only the distance along x counts, and one near member keeps the whole group. With the plane at x
// 0 and seen members at 20 and 14 under the default 15, the second one stops the test and none is
// marked.
void SpawnTravelObjectDestroyLogic::RunGroupDistanceTest() {
    if (m_DestroyMe) return;
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    if (!plane) return;
    const float planeX = plane->Position().x;
    const FriendList members = *m_Friends;
    for (const auto& member : members) {
        SpawnTravelObjectDestroyLogic* live = member.Get();
        if (!live) continue;
        // Written as a negated comparison so that a distance that is not a number also keeps the
        // group.
        if (!(std::fabs(live->Transform()->Position().x - planeX) > live->ApplicableDestroyDistance())) return;
    }
    for (const auto& member : members)
        if (SpawnTravelObjectDestroyLogic* live = member.Get()) live->m_DestroyMe = true;
    // Marks this object even when the list does not hold it.
    m_DestroyMe = true;
}

void SpawnTravelObjectDestroyLogic::Start() {
    StartRoutine(SeenTest());
}

// Runs once a frame until this object is marked as seen, possibly by a friend's routine. It also
// ends for good when there is no camera controller, whereas a controller without a camera only
// means another try next frame.
Engine::Routine SpawnTravelObjectDestroyLogic::SeenTest() {
    while (true) {
        if (m_InteractiveObjectSeenByPlayer) co_return;
        Flying::CameraController* cameraController = Flying::CameraController::Current();
        if (!cameraController) co_return;
        if (Engine::Camera* camera = cameraController->Camera()) {
            const Vector3 viewport = camera->WorldToViewportPoint(Transform()->Position());
            // Viewport coordinates run from 0 to 1 across the screen. The object's position is
            // tested, not its extent, so one with only an edge in view does not count yet.
            if (viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f) {
                const FriendList members = *m_Friends;
                // Marking the friends too moves the whole group to the seen distance together.
                for (const auto& member : members)
                    if (SpawnTravelObjectDestroyLogic* live = member.Get())
                        live->m_InteractiveObjectSeenByPlayer = true;
            }
        }
        co_await Engine::NextFrame();
    }
}

// Must run before PostShift, which measures the movement from this stored point. Depth is left
// out.
void SpawnTravelObjectDestroyLogic::PreShift() {
    const Vector3 position = Transform()->Position();
    m_PreShiftPosition = Vector2(position.x, position.y);
}

void SpawnTravelObjectDestroyLogic::PostShift() {
    const Vector3 position = Transform()->Position();
    Shift(Vector2(position.x, position.y) - m_PreShiftPosition);
}

void SpawnTravelObjectDestroyLogic::Shift(Vector2 delta) {
    if (!m_OnTravelSpawnedSetParentToRoot) return;
    // World space keeps the object's own rotation from turning the delta.
    Transform()->Translate(Vector3(delta.x, delta.y, 0.0f), Engine::Transform::Space::World);
}

} // namespace Aerivo::Interactive
