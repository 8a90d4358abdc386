/*
 * Keeps a flock of birds that waits in place, escorts the plane once it is touched or tapped, and
 * waits again when the buff ends. Changes of phase go through SetState: entering Waiting makes the
 * birds if there are none, entering BuffedPlane applies the buff. The birds form a tree through
 * their followers, laid out as a triangle in which row r holds r + 1 birds behind the head. Only
 * the head is given a target, either the waiting circle or the buff's effect, and the others hang
 * on a bird one row ahead. If another flock already escorts the plane, this one hands over its
 * birds and destroys itself.
 */
#include "src/game/interactive/Flock.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/flying/buffs/FlockBuffEffect.h"
#include "src/game/flying/buffs/IBuff.h"
#include "src/game/interactive/Flocker.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentTrigger.h"
#include "src/touch/CameraUtils.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::Flock::FlockState, "Aerivo.Interactive.Flock.FlockState") {
    type.Value("Unknown", Self::Unknown).Value("Waiting", Self::Waiting).Value("BuffedPlane", Self::BuffedPlane);
}

ENGINE_TYPE(Aerivo::Interactive::Flock, "Aerivo.Interactive.Flock") {
    type.Base<Engine::Behaviour>()
        .Field("m_FlockerPrefabs", &Self::m_FlockerPrefabs)
        .Field("m_SpawnCount", &Self::m_SpawnCount)
        .Field("m_Spacing", &Self::m_Spacing)
        .Field("m_SpacingOffset", &Self::m_SpacingOffset)
        .Field("m_PlacedHeadFlocker", &Self::m_PlacedHeadFlocker)
        .Field("m_HeadFollowTransform", &Self::m_HeadFollowTransform)
        .Field("m_AnimateHeadDuringWait", &Self::m_AnimateHeadDuringWait)
        .Field("m_BuffPrefab", &Self::m_BuffPrefab)
        .Field("m_BuffGroupPrefab", &Self::m_BuffGroupPrefab)
        .Field("m_AudioTransform", &Self::m_AudioTransform);
}

namespace Aerivo::Interactive {

using Engine::Vector2;
using Engine::Vector3;

Engine::Transform* Flock::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Transform* Flock::HeadFollowTransform() {
    // A transform that was authored is used as it is: no circle or body is added for it.
    if (m_HeadFollowTransform) return m_HeadFollowTransform.Get();
    Engine::GameObject* follow = Engine::GameObject::Create(HeadFollowName);
    auto* circle = follow->AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(3.0f);
    circle->SetIsTrigger(true);
    // The circle's contacts reach the flock through a body on the flock's object.
    if (!GetComponent<Engine::Rigidbody2D>())
        GetGameObject()->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    Engine::Transform* transform = follow->GetTransform();
    transform->SetPosition(Transform()->Position() + Vector3(1.0f, 1.0f, 0.0f));
    // Parented after it is positioned, with its world place kept. Being a child, it moves along
    // when the flock's object moves.
    transform->SetParent(Transform(), true);
    m_HeadFollowTransform = transform;
    return transform;
}

void Flock::SetMaxSpeedScale(float scale) {
    m_MaxSpeedScale = scale;
    if (Flocker* head = HeadFlocker()) head->SetMaxSpeedScale(scale);
}

float Flock::StateTime() const {
    return Engine::Time::Time() - m_StateStartTime;
}

// Shared gate of the tap and the trigger. It holds back a change to BuffedPlane that could apply
// no buff, for want of a buff template, a head or a plane.
bool Flock::IsReady() const {
    return m_State == FlockState::Waiting && m_BuffPrefab && m_HeadFlocker && Flying::PlaneController::Current();
}

Flying::Buffs::FlockBuffEffect* Flock::Escort() const {
    Flying::Buffs::FlockBuffEffect* effect = m_Escort.Get();
    // Both sides have to agree: an effect that has since been given another flock no longer counts
    // as this flock's escort.
    return effect && effect->Flock() == this ? effect : nullptr;
}

// Lists the followers without the head. Each bird's direct followers come together, then the
// subtree of each in turn: if the head leads A and B, A leads C, C leads E and B leads D, the
// order is A, B, C, E, D. The follower links must not form a loop, or the recursion would not end.
std::vector<Flocker*> Flock::FlockerList() const {
    std::vector<Flocker*> list;
    const auto append = [&list](const Flocker* bird, const auto& self) -> void {
        const size_t first = list.size();
        for (const Engine::Ref<Flocker>& follower : bird->Followers())
            if (Flocker* live = follower.Get()) list.push_back(live);
        const size_t last = list.size();
        // Walks by index up to a fixed end, because the recursive call appends to the same list
        // and may move its storage.
        for (size_t i = first; i < last; ++i)
            self(list[i], self);
    };
    if (const Flocker* head = HeadFlocker()) append(head, append);
    return list;
}

void Flock::SetState(FlockState state) {
    if (state == m_State) return;
    const FlockState old = m_State;
    OnStateWillChange(old, state);
    // The state and its start time are set before the entry work runs, so the code called from
    // OnStateDidChange already sees the new phase.
    m_State = state;
    m_StateStartTime = Engine::Time::Time();
    OnStateDidChange(old, state);
}

void Flock::OnStateWillChange(FlockState oldState, FlockState) {
    // OnBuffEnded sets the flock down where the buff was, perhaps still within the plane's reach;
    // without this pause a contact there could start the next escort at once. Taps do not check
    // it.
    if (oldState == FlockState::BuffedPlane) m_TriggerActiveAfter = Engine::Time::Time() + TriggerCooldown;
}

void Flock::OnStateDidChange(FlockState, FlockState newState) {
    switch (newState) {
        case FlockState::Waiting:
            SpawnFlock();
            // Read anew at each entry, since OnBuffEnded moves the follow transform first; Update
            // circles around this point.
            m_HeadFollowStartPosition = HeadFollowTransform()->Position();
            break;
        case FlockState::BuffedPlane:
            BuffPlane();
            break;
        case FlockState::Unknown:
            break;
    }
}

void Flock::BuffPlane() {
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    if (!plane) return;
    Flying::Buffs::IBuff* buff = Flying::Buffs::BuffController::Instance()->ApplyBuff(
        plane, Transform(), m_BuffPrefab.get(), m_BuffGroupPrefab.get());
    Engine::Transform* buffTransform = buff ? buff->Transform() : nullptr;
    auto* effect = buffTransform
                       ? buffTransform->GetGameObject()->GetComponentInChildren<Flying::Buffs::FlockBuffEffect>(true)
                       : nullptr;
    // Leaves the state at BuffedPlane although no effect holds the flock, which is why
    // CanBeDistanceCulled also asks for Escort.
    if (!effect) return;

    // Done before the merge below, so a flock that joins another still saves its moment and gets
    // the passenger's reaction.
    if (auto* trigger = GetComponent<Moments::MomentTrigger>()) {
        trigger->SaveMoment();
        if (const Engine::Asset<Moments::MomentInfo>& info = trigger->GetMomentInfo())
            plane->DoPassengerReaction(info->PassengerReaction(), false);
    }
    Flocker* head = HeadFlocker();
    if (head) head->Follow();

    Flock* escort = effect->Flock();
    if (escort && escort != this) {
        if (head) head->SetMaxSpeedScale(escort->MaxSpeedScale());
        // Must come before Destroy: Absorb moves the birds under the other flock's object, and any
        // left here would go with this one.
        escort->Absorb(this);
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    // The effect's link to the flock and m_Escort are set as a pair, since Escort compares the one
    // with the other.
    effect->SetFlock(this);
    m_Escort = effect;
    if (head) head->SetHeadFollowing(effect->GetTransform());
}

void Flock::OnBuffEnded(Flying::Buffs::IBuff* buff) {
    if (m_State != FlockState::BuffedPlane) return;
    Engine::Transform* buffTransform = buff ? buff->Transform() : nullptr;
    const Vector3 where = buffTransform ? buffTransform->Position() : Transform()->Position();
    // The flock goes first because it carries its child, the follow transform, along; that one is
    // then set to the exact spot.
    Relocate(where);
    Engine::Transform* follow = HeadFollowTransform();
    follow->SetPosition(where);
    m_Escort = nullptr;
    if (Flocker* head = HeadFlocker()) {
        head->SetHeadFollowing(follow);
        head->Wait();
    }
    // Comes last: entering Waiting records the follow transform's position, which has to be the
    // new one by now.
    SetState(FlockState::Waiting);
}

// Moves the flock's object but leaves the birds where they fly. From (0, 0) to (100, 0), a bird at
// (98, 1) stays there, while a follow circle at (1, 1) ends up at (101, 1).
void Flock::Relocate(const Vector3& position) {
    Engine::Transform* transform = Transform();
    std::vector<Engine::Transform*> birds;
    // Iterates over a copy, since detaching a child changes the list it comes from.
    for (Engine::Transform* child : std::vector<Engine::Transform*>(transform->Children()))
        if (child->GetComponent<Flocker>()) {
            birds.push_back(child);
            child->SetParent(nullptr, true);
        }
    transform->SetPosition(position);
    for (Engine::Transform* bird : birds)
        bird->SetParent(transform, true);
}

Vector2 Flock::Jitter() const {
    return {Engine::Random::Range(-m_SpacingOffset.x, m_SpacingOffset.x),
            Engine::Random::Range(-m_SpacingOffset.y, m_SpacingOffset.y)};
}

// Picks the bird at about the same relative place one row ahead. For row 2 behind two birds,
// columns 0, 1 and 2 give 0, 1 and 2, the last clamped to 1, so the outer two share a leader. The
// row must be at least 1, as it is the divisor; an empty previous row gives null, and the callers
// then add no follower.
Flocker* Flock::RowLeader(const std::vector<Flocker*>& previousRow, int col, int row) const {
    const int n = static_cast<int>(previousRow.size());
    if (n == 0) return nullptr;
    const float share = Engine::Mathf::Clamp01(static_cast<float>(col) / static_cast<float>(row));
    const int index = Engine::Mathf::Clamp(Engine::Mathf::RoundToInt(share * static_cast<float>(n)), 0, n - 1);
    return previousRow[static_cast<size_t>(index)];
}

void Flock::SpawnFlock() {
    // Waiting is entered again after each escort; a flock that still has its head keeps its birds.
    if (m_HeadFlocker) return;
    // A placed head takes the place of spawning: no birds are made, and a target it already has is
    // kept.
    if (Flocker* placed = m_PlacedHeadFlocker.Get()) {
        m_HeadFlocker = placed;
        if (!placed->HeadFollowing()) placed->SetHeadFollowing(HeadFollowTransform());
        return;
    }

    // A bird that cannot be made leaves no gap: the next one made takes its place.
    std::vector<std::vector<Flocker*>> rows;
    int row = 1;
    // Starts one before the first column, so that the bird after the head lands in row 1, column
    // 0. Six birds fill rows of 1, 2 and 3: the fourth would get column 2 in row 1, which is past
    // the end, and so opens row 2.
    int col = -1;
    // Counts attempts, not birds: each failed one makes the flock smaller by one.
    for (int attempt = 0; attempt < m_SpawnCount; ++attempt) {
        Flocker* bird = SpawnFlocker();
        if (!bird) continue;
        Flocker* head = m_HeadFlocker.Get();
        if (!head) {
            m_HeadFlocker = bird;
            bird->SetHeadFollowing(HeadFollowTransform());
            bird->SetUseFollowingOffset(true);
            rows.push_back({bird});
            continue;
        }
        col += 1;
        if (col > row) {
            row += 1;
            col = 0;
        }
        const Vector2 jitter = Jitter();
        const float r = static_cast<float>(row);
        // Each row lies one x spacing further behind the head and is centred on it in y. With a
        // spacing of (3, 2), row 2 sits at x -6 and y -2, 0 and 2, before jitter.
        const Vector2 local(jitter.x - m_Spacing.x * r, jitter.y + (static_cast<float>(col) - r / 2.0f) * m_Spacing.y);
        const Vector3 placed = head->Transform()->TransformPoint({local.x, local.y, 0.0f});
        bird->SetPosition({placed.x, placed.y});
        if (rows.size() <= static_cast<size_t>(row)) rows.resize(static_cast<size_t>(row) + 1);
        rows[static_cast<size_t>(row)].push_back(bird);
        if (Flocker* leader = RowLeader(rows[static_cast<size_t>(row) - 1], col, row)) leader->AddFollower(bird);
    }

    Flocker* head = m_HeadFlocker.Get();
    if (!head) {
        Engine::Log::Error("Flock \"" + GetGameObject()->Name() + "\" has no bird it can make");
        return;
    }
    // Parented without keeping its world place, then its local values are reset, so that the sound
    // sits exactly on the head.
    if (Engine::Transform* audio = m_AudioTransform.Get()) {
        audio->SetParent(head->Transform(), false);
        audio->SetLocalPosition(Vector3::Zero());
        audio->SetLocalScale(Vector3::One());
        audio->SetLocalRotation(Engine::Quaternion::Identity());
    }
}

Flocker* Flock::SpawnFlocker() {
    if (m_FlockerPrefabs.empty()) return nullptr;
    const int index = Engine::Random::Range(0, static_cast<int>(m_FlockerPrefabs.size()));
    const Engine::Asset<Engine::GameObject>& prefab = m_FlockerPrefabs[static_cast<size_t>(index)];
    if (!prefab) return nullptr;
    Engine::GameObject* copy = Engine::Object::Instantiate(prefab.get());
    Flocker* bird = copy->GetComponent<Flocker>();
    if (!bird) {
        Engine::Log::Error("Flock \"" + GetGameObject()->Name() + "\": bird template \"" + prefab->Name() +
                           "\" carries no Flocker");
        // The copy already exists in the scene by now and would stay behind as a stray object.
        Engine::Object::Destroy(copy);
        return nullptr;
    }
    Engine::Transform* transform = copy->GetTransform();
    transform->SetParent(Transform(), true);
    transform->SetPosition(Transform()->Position());
    return bird;
}

// Rebuilds the rows level by level from the follower links, as the layout is not stored: the head
// is row 0, its live followers row 1, theirs row 2. The walk stops at the first level without
// birds.
std::vector<std::vector<Flocker*>> Flock::Rows() const {
    std::vector<std::vector<Flocker*>> rows;
    Flocker* head = HeadFlocker();
    if (!head) return rows;
    rows.push_back({head});
    while (true) {
        std::vector<Flocker*> next;
        for (Flocker* bird : rows.back())
            for (const Engine::Ref<Flocker>& follower : bird->Followers())
                if (Flocker* live = follower.Get()) next.push_back(live);
        if (next.empty()) break;
        rows.push_back(std::move(next));
    }
    return rows;
}

void Flock::Absorb(Flock* other) {
    if (!other || other == this || !HeadFlocker()) return;
    // Gathered in full before any bird gets a new leader, so that the regrouping cannot disturb
    // the walk through the other flock. Its head joins first, as an ordinary follower.
    std::vector<Flocker*> joining;
    if (Flocker* otherHead = other->HeadFlocker()) joining.push_back(otherHead);
    for (Flocker* bird : other->FlockerList())
        joining.push_back(bird);

    std::vector<std::vector<Flocker*>> rows = Rows();
    size_t row = 0;
    // Finds the first row with a free place. Rows of 1, 2 and 2 stop at row 2 with col 1: the next
    // bird takes column 2, the one after opens row 3. If the rows are all full, an empty one is
    // added and col starts at -1. The head fills row 0, so the row is at least 1 and rows[row - 1]
    // exists.
    while (row < rows.size() && rows[row].size() >= row + 1)
        ++row;
    if (row == rows.size()) rows.emplace_back();
    int col = static_cast<int>(rows[row].size()) - 1;

    for (Flocker* bird : joining) {
        col += 1;
        if (col > static_cast<int>(row)) {
            row += 1;
            col = 0;
        }
        if (rows.size() <= row) rows.resize(row + 1);
        rows[row].push_back(bird);
        const Vector2 jitter = Jitter();
        const float r = static_cast<float>(row);
        // One x spacing back, not r of them as in SpawnFlock, because this offset goes to the
        // leader one row ahead and not to the head.
        const Vector2 offset(jitter.x - m_Spacing.x, jitter.y + (static_cast<float>(col) - r / 2.0f) * m_Spacing.y);
        if (Flocker* leader = RowLeader(rows[row - 1], col, static_cast<int>(row))) leader->AddFollower(bird, offset);
        bird->GetTransform()->SetParent(Transform(), true);
    }
}

void Flock::OnTravelSpawned(Flying::TravelSpawnController*, Flying::TravelSpawnConfig*) {
    Engine::Transform* transform = Transform();
    Engine::Transform* root = transform->Root();
    // Leaves any parents in between, so the flock no longer moves with them; a flock that is
    // itself the root stays as it is.
    if (root != transform) transform->SetParent(root, true);
}

std::function<bool(float)> Flock::CanBeDistanceCulled() {
    // Only a flock that a flock buff holds escorts the plane; one whose buff never came stays to the spawner's rule.
    if (m_State == FlockState::BuffedPlane && Escort()) return NeverCulled();
    return {};
}

bool Flock::OnTouchBegan(PelkTouch::Touch& touch) {
    Flying::CameraController* cameraController = Flying::CameraController::Current();
    if (!IsReady() || !cameraController) return false;
    const Vector3 point = PelkTouch::CameraUtils::TouchToWorldPoint(touch, Transform(), cameraController->Camera());
    const Vector2 tapped(point.x, point.y);
    // Near means less than 1 unit in x and y, compared as squares: a tap off by (0.6, 0.7) gives
    // 0.85 and counts, one off by (0.8, 0.7) gives 1.13 and does not.
    for (Flocker* bird : FlockerList())
        if ((bird->Position() - tapped).SqrMagnitude() < 1.0f) {
            SetState(FlockState::BuffedPlane);
            return true;
        }
    return false;
}

void Flock::OnTouchMoved(PelkTouch::Touch&) {}
void Flock::OnTouchEnded(PelkTouch::Touch&) {}

void Flock::OnTouchCancelled(PelkTouch::Touch& touch) {
    OnTouchEnded(touch);
}

void Flock::PreShift() {
    const Vector3 p = Transform()->Position();
    m_PreShiftPosition = {p.x, p.y};
}

void Flock::PostShift() {
    const Vector3 p = Transform()->Position();
    Shift(Vector2(p.x, p.y) - m_PreShiftPosition);
}

void Flock::Shift(Vector2 delta) {
    const Vector3 step(delta.x, delta.y, 0.0f);
    Engine::Transform* transform = Transform();
    transform->SetPosition(transform->Position() + step);
    // This centre is stored in world space and has to move too, or Update would pull the head's
    // target back to the old place.
    m_HeadFollowStartPosition += step;
}

void Flock::Start() {
    SetState(FlockState::Waiting);
}

void Flock::OnEnable() {
    // Touches are taken only during play; OnDisable removes the same interface pointer that is
    // added here.
    if (!Engine::Application::IsPlaying()) return;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->Add(static_cast<PelkTouch::ISingleTouchObserver*>(this), TouchPriority, true);
}

void Flock::OnDisable() {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing())
        dispatcher->Remove(static_cast<PelkTouch::ISingleTouchObserver*>(this));
}

void Flock::Update() {
    if (m_State != FlockState::Waiting || !m_AnimateHeadDuringWait) return;
    // Moves the head's target in a figure eight, two circles of radius 3 that touch at the start
    // position. One circle takes 8 seconds, the whole figure 16.
    const float t = StateTime() / 8.0f;
    const float theta = 2.0f * Engine::Mathf::PI * t;
    // Changes circle at 4, 12, 20 seconds and so on, where both formulas give x = 0, so the path
    // has no jump there. Offsets run from (-6, 0) at 0 seconds through (-3, 3) at 2 and (0, 0) at
    // 4 to (3, -3) at 6 and (6, 0) at 8.
    const int k = static_cast<int>(std::floor(t + 0.5f));
    const float x = k % 2 != 0 ? 3.0f * std::cos(theta) + 3.0f : -3.0f * std::cos(theta) - 3.0f;
    HeadFollowTransform()->SetPosition(m_HeadFollowStartPosition + Vector3(x, 3.0f * std::sin(theta), 0.0f));
}

void Flock::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!IsReady() || !(m_TriggerActiveAfter < Engine::Time::Time()) || !other) return;
    // Looks up through the parents, so a collider on any part of the plane counts.
    if (other->GetComponentInParent<Flying::PlaneController>()) SetState(FlockState::BuffedPlane);
}

} // namespace Aerivo::Interactive
