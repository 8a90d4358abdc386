/*
 * Watches the flight and writes a line for each new event: scene and plane states, spawned
 * objects, contacts with them, buffs, passenger reactions and moments. Update compares what it
 * finds with what the previous call remembered and writes the differences. Scene states come by
 * callback instead and wait in a queue, so several changes between two updates are all told in
 * order. Memory tied to a scene, spawner or moment manager is dropped when that object is
 * replaced.
 */
#include "src/game/flying/TripReport.h"

#include "src/game/flying/Bullet.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/Passenger.h"
#include "src/game/flying/PassengerSeat.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/TravelSpawnController.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/flying/buffs/IBuff.h"
#include "src/game/moments/MomentManager.h"
#include "src/utils/GameObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/EnumName.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Aerivo::Flying {

void TripReport::Update() {
    FlyingSceneController* scene = FlyingSceneController::Current();
    if (scene != m_Scene) {
        m_SceneChanges = {};
        // States still queued from the previous scene would otherwise be told as states of the new
        // one.
        m_SceneStatesEntered.clear();
        m_ToldEarly.clear();
        if (scene) {
            m_SceneChanges = scene->OnSceneStateDidChange().Add(
                [this](FlyingSceneState left, FlyingSceneState entered) { OnSceneStateDidChange(left, entered); });
            // The state the scene is already in raises no change event, so it is read and told
            // here.
            m_SceneState = scene->State();
            Write("flying state " + Engine::EnumName(m_SceneState, "Unknown"));
        }
    } else if (scene) {
        // The queue is emptied before the loop starts, so a change that arrives during writing
        // waits for the next update and does not disturb the iteration.
        for (const FlyingSceneState entered : std::exchange(m_SceneStatesEntered, {})) {
            if (entered == m_SceneState) continue;
            m_SceneState = entered;
            Write("flying state " + Engine::EnumName(m_SceneState, "Unknown"));
        }
    }
    m_Scene = scene;

    PlaneController* plane = PlaneController::Current();
    if (plane && (plane != m_Plane || plane->State() != m_PlaneState)) {
        m_PlaneState = plane->State();
        Write("plane state " + Engine::EnumName(m_PlaneState, "Unknown"));
    }
    // Also stored when null, so a plane that appears after a gap is told even if its state is the
    // same as before.
    m_Plane = plane;

    UpdateSpawns(plane);
    UpdateBuffs(plane);
    UpdateReactions(plane);
    UpdateMoments(Moments::MomentManager::Instance());
}

namespace {

// "Whale(Clone)" -> "Whale".
std::string KindOf(const Engine::GameObject& object) {
    std::string name = object.Name();
    // A clone of a clone carries the suffix twice, hence the loop; 7 is the length of "(Clone)".
    // With the spaces trimmed below, "Whale (Clone)(Clone)" also becomes "Whale".
    while (name.ends_with("(Clone)"))
        name.erase(name.size() - 7);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// The flat box (z = 0) of a collider, for comparing in the 2D world.
Engine::Bounds FlatBounds(const Engine::Collider2D& collider) {
    Engine::Bounds box = collider.GetBounds();
    box.center.z = 0;
    // All boxes get the same centre and half-extent in z, so only x and y decide whether two of
    // them intersect.
    box.extents.z = 1;
    return box;
}

// Compares bounding boxes, not collider shapes, so two round colliders can count as touching when
// only the corners of their boxes overlap.
bool Touches(const std::vector<Engine::Collider2D*>& colliders, const std::vector<Engine::Bounds>& touchers) {
    for (const Engine::Collider2D* collider : colliders) {
        if (!collider->IsActiveAndEnabled()) continue;
        const Engine::Bounds box = FlatBounds(*collider);
        for (const Engine::Bounds& toucher : touchers)
            if (box.Intersects(toucher)) return true;
    }
    return false;
}

// A finger coming down on one of the colliders, each looked at in its own depth.
bool Tapped(const std::vector<Engine::Collider2D*>& colliders, const std::vector<Engine::Ray>& taps) {
    for (const Engine::Collider2D* collider : colliders) {
        if (!collider->IsActiveAndEnabled()) continue;
        const float z = collider->GetTransform()->Position().z;
        for (const Engine::Ray& tap : taps) {
            // A ray almost parallel to the collider's plane would mean dividing by nearly zero.
            if (std::abs(tap.direction.z) < 1e-4f) continue;
            // Follows the ray to the collider's depth: from z -10 with direction z 0.5 to a
            // collider at z 0, the distance is 10 / 0.5 = 20.
            const Engine::Vector3 at = tap.GetPoint((z - tap.origin.z) / tap.direction.z);
            if (collider->OverlapPoint({at.x, at.y})) return true;
        }
    }
    return false;
}

} // namespace

void TripReport::UpdateSpawns(PlaneController* plane) {
    TravelSpawnController* spawner = TravelSpawnController::Current();
    // Instance ids remembered from another spawner say nothing about this one's list.
    if (spawner != m_Spawner) {
        m_Spawned.clear();
        m_Met.clear();
    }
    m_Spawner = spawner;
    // The list exists only once the spawner has woken; until then the remembered ids stay as they
    // are.
    if (!spawner || !spawner->SpawnedItems()) return;

    // What can meet an object: the plane's body, its live bullets and the fingers that came down this frame.
    std::vector<Engine::Bounds> touchers;
    if (plane && plane->Collider() && plane->Collider()->IsActiveAndEnabled())
        touchers.push_back(FlatBounds(*plane->Collider()));
    if (plane)
        for (Bullet* bullet : Engine::Object::FindObjectsOfType<Bullet>())
            for (Engine::Collider2D* collider : bullet->GetComponentsInChildren<Engine::Collider2D>())
                if (collider->IsActiveAndEnabled()) touchers.push_back(FlatBounds(*collider));
    // Stays empty without a camera; then only the plane and its bullets can meet an object.
    std::vector<Engine::Ray> taps;
    CameraController* cameraController = CameraController::Current();
    if (Engine::Camera* camera = cameraController ? cameraController->Camera() : nullptr)
        for (const Engine::Touch& touch : Engine::Input::Touches())
            if (touch.phase == Engine::TouchPhase::Began)
                taps.push_back(camera->ScreenPointToRay({touch.position.x, touch.position.y, 0}));

    std::set<int> present;
    for (const TravelSpawnController::SpawnedItemInfo& item : *spawner->SpawnedItems()) {
        Engine::Transform* root = item.Transform.Get();
        if (!root) continue;
        const int id = root->GetGameObject()->GetInstanceID();
        // Several items may share one object; the first is handled and the rest are skipped, so it
        // is told once.
        if (!present.insert(id).second) continue;
        if (!m_Spawned.contains(id)) Write("spawned " + KindOf(*root->GetGameObject()));
        // An inactive object is still told as spawned and stays in the present set, but it can
        // only be met once it is active.
        if (m_Met.contains(id) || !root->GetGameObject()->ActiveInHierarchy()) continue;
        const auto colliders = root->GetComponentsInChildren<Engine::Collider2D>();
        if (Touches(colliders, touchers) || Tapped(colliders, taps)) {
            m_Met.insert(id);
            Write("met " + KindOf(*root->GetGameObject()));
        }
    }
    // An object that leaves the list and comes back (a pooled one put out again) is told again.
    std::erase_if(m_Met, [&present](int id) { return !present.contains(id); });
    // Replaced, not merged: an id missing from this update counts as new when it returns.
    m_Spawned = std::move(present);
}

void TripReport::UpdateBuffs(PlaneController* plane) {
    // Stays empty without a plane or a controller, so buffs that are there again later are told
    // anew.
    std::set<int> now;
    auto* controller = plane ? Engine::Object::FindObjectOfType<Buffs::BuffController>() : nullptr;
    if (controller)
        for (Buffs::IBuff* buff : controller->BuffsOf(plane)) {
            Engine::Transform* transform = buff ? buff->Transform() : nullptr;
            if (!transform) continue;
            const int id = transform->GetGameObject()->GetInstanceID();
            // The insert comes first so that the id is recorded even when the buff is already
            // known; two buffs on one object give one line.
            if (now.insert(id).second && !m_Buffs.contains(id)) Write("buff " + KindOf(*transform->GetGameObject()));
        }
    m_Buffs = std::move(now);
}

void TripReport::UpdateReactions(PlaneController* plane) {
    std::map<int, int> now;
    if (plane)
        for (const Engine::Ref<PassengerSeat>& seat : plane->Seats()) {
            Passenger* passenger = seat ? seat->Passenger() : nullptr;
            // A passenger who is not seated is left out of the new map, so sitting down again
            // counts as a change.
            if (!passenger || !passenger->IsSeated()) continue;
            using State = Passenger::PassengerState;
            // The order of this enum matters: a state is a reaction when its value lies above
            // InflightIdle, so the place given to a new state decides whether it is told.
            const State state = passenger->State();
            const int id = passenger->GetGameObject()->GetInstanceID();
            now[id] = static_cast<int>(state);
            const auto before = m_PassengerStates.find(id);
            // A passenger seen for the first time counts as changed, so one already in a reaction
            // is told at once.
            const bool changed = before == m_PassengerStates.end() || before->second != static_cast<int>(state);
            // Only the flight's reactions: not boarding, sitting still or waiting for the looks to load.
            const bool reaction = static_cast<int>(state) > static_cast<int>(State::InflightIdle);
            if (changed && reaction)
                Write("reaction " + Engine::EnumName(passenger->PassengerType(), "Unknown") + " " +
                      Engine::EnumName(state, "Unknown"));
        }
    m_PassengerStates = std::move(now);
}

// Puts nested changes back in order. Say the scene goes from A to B and, while reacting to B, on
// to C: B to C arrives first, so B and C are queued and B is noted as told early. A to B arrives
// next, finds B noted and adds nothing, which leaves B, C.
void TripReport::OnSceneStateDidChange(FlyingSceneState left, FlyingSceneState entered) {
    // A change made while the scene reacts to entering a state is announced before that state's own: the state
    // it left is told first, and the earlier change, announced after, is then told already.
    if (!m_ToldEarly.empty() && m_ToldEarly.back() == entered) {
        m_ToldEarly.pop_back();
        return;
    }
    // Where the report stands: the last queued state, or the last told one when the queue is
    // empty. If the change leaves some other state, that state has not been announced yet.
    const FlyingSceneState last = m_SceneStatesEntered.empty() ? m_SceneState : m_SceneStatesEntered.back();
    if (last != left) {
        m_SceneStatesEntered.push_back(left);
        m_ToldEarly.push_back(left);
    }
    m_SceneStatesEntered.push_back(entered);
}

void TripReport::UpdateMoments(Moments::MomentManager* manager) {
    // Counts kept from another manager would hide the first moments of this one.
    if (manager != m_Moments) m_MomentsTold.clear();
    m_Moments = manager;
    if (!manager) return;
    for (const auto& [kind, moments] : manager->Moments()) {
        // A reference into the map, so the loop below updates the stored count; a new kind starts
        // at 0. With 2 told and 4 held, two lines are written.
        size_t& told = m_MomentsTold[kind];
        // Moments of a kind only grow during a trip; fewer means a new trip began.
        if (moments.size() < told) told = 0;
        for (; told < moments.size(); ++told)
            Write("moment " + kind);
    }
    // Kinds the manager no longer holds were cleared with its trip.
    std::erase_if(m_MomentsTold, [manager](const auto& entry) {
        const auto& table = manager->Moments();
        return std::none_of(table.begin(), table.end(), [&](const auto& kind) { return kind.first == entry.first; });
    });
}

// Without a writer the line is dropped, but callers still remember the event as told, so it is not
// repeated later.
void TripReport::Write(const std::string& what) {
    if (m_Writer) m_Writer("aerivo: " + what + " (frame " + std::to_string(Engine::Time::FrameCount()) + ")");
}

} // namespace Aerivo::Flying
