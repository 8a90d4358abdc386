/*
 * Steers a bird with a damped spring towards a place set by its leader or, for a head bird, by a
 * target transform. The links form a tree that must stay free of cycles, because state, speed
 * scale, rank and the frame step all recurse through it. Giving a bird a head target while playing
 * starts the one routine that drives its tree. A leader has already moved when its followers step,
 * so they aim at its position in the current frame. Adding a follower links it first and measures
 * distance or offset second, since both depend on the new leader.
 */
#include "src/game/interactive/Flocker.h"

#include "src/utils/ComponentExtensions.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::Flocker::FlockerState, "Aerivo.Interactive.Flocker.FlockerState") {
    type.Value("Unknown", Self::Unknown)
        .Value("Waiting", Self::Waiting)
        .Value("Following", Self::Following)
        .Value("Scattering", Self::Scattering);
}

// State, speed scale, minimum level and velocity are not in this list. A new bird therefore starts
// Unknown with a scale of 0, which gives a top speed of 0 until it enters Waiting or is handed a
// scale.
ENGINE_TYPE(Aerivo::Interactive::Flocker, "Aerivo.Interactive.Flocker") {
    type.Base<Engine::Behaviour>()
        .Field("m_MinSpeed", &Self::m_MinSpeed)
        .Field("m_MaxSpeed", &Self::m_MaxSpeed)
        .Field("m_SpringScaleWaiting", &Self::m_SpringScaleWaiting)
        .Field("m_SpringScaleFollowing", &Self::m_SpringScaleFollowing)
        .Field("m_DampScale", &Self::m_DampScale)
        .Field("m_TurnDampScale", &Self::m_TurnDampScale)
        .Field("m_GravityScale", &Self::m_GravityScale)
        .Field("m_Spacing", &Self::m_Spacing)
        .Field("m_FlipTransform", &Self::m_FlipTransform)
        .Field("m_DefaultHead", &Self::m_DefaultHead)
        .Field("m_DefaultFollowing", &Self::m_DefaultFollowing)
        .Field("FollowDistance", &Self::m_FollowDistance)
        .Field("Width", &Self::m_Width)
        .Field("FollowingOffset", &Self::m_FollowingOffset)
        .Field("m_UseFollowingOffset", &Self::m_UseFollowingOffset)
        .Field("m_Followers", &Self::m_Followers)
        .Field("m_Following", &Self::m_Following)
        .Field("m_HeadFollowing", &Self::m_HeadFollowing);
}

namespace Aerivo::Interactive {

using Engine::Vector2;
using Engine::Vector3;

Engine::Transform* Flocker::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Vector2 Flocker::Position() {
    const Vector3 p = Transform()->Position();
    return {p.x, p.y};
}

void Flocker::SetPosition(const Vector2& position) {
    Engine::Transform* transform = Transform();
    transform->SetPosition({position.x, position.y, transform->Position().z});
}

float Flocker::Z() {
    return Transform()->Position().z;
}

void Flocker::SetZ(float z) {
    Engine::Transform* transform = Transform();
    const Vector3 p = transform->Position();
    transform->SetPosition({p.x, p.y, z});
}

float Flocker::Rotation() {
    return Transform()->EulerAngles().z;
}

void Flocker::SetRotation(float degrees) {
    Transform()->SetEulerAngles({0.0f, 0.0f, degrees});
}

// Unknown and Scattering use the following value too.
float Flocker::SpringScale() const {
    return m_State == FlockerState::Waiting ? m_SpringScaleWaiting : m_SpringScaleFollowing;
}

int Flocker::Rank() const {
    const Flocker* leader = m_Following.Get();
    if (m_HeadFollowing || !leader) return 0;
    return leader->Rank() + 1;
}

// A head target counts as a group of one, while a follower counts itself among its leader's
// followers.
int Flocker::SiblingCount() const {
    if (m_HeadFollowing) return 1;
    if (const Flocker* leader = m_Following.Get()) return static_cast<int>(leader->Followers().size());
    return 0;
}

int Flocker::SiblingRank() const {
    const Flocker* leader = m_Following.Get();
    if (!leader) return 0;
    const auto& siblings = leader->Followers();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].Get() == this) return static_cast<int>(i);
    return 0;
}

Engine::Bounds Flocker::ScaledPrimaryMeshBounds() {
    Engine::MeshFilter* filter =
        PelkUtils::ComponentExtensions::GetComponentInChildren<Engine::MeshFilter>(this, false, true);
    // Without a mesh the bounds are empty, so the width becomes 0 and the follow distance shrinks
    // to the spacing plus half the leader's width, if there is a leader.
    if (!filter || !filter->SharedMesh()) return {};
    Engine::Bounds bounds = filter->SharedMesh()->GetBounds();
    bounds.SetSize(Vector3::Scale(bounds.Size(), filter->GetTransform()->LossyScale()));
    return bounds;
}

// Edits only the leader's list, dropping empty references along with this bird. m_Following stays
// set, so the caller has to overwrite it.
void Flocker::LeaveLeader() {
    Flocker* leader = m_Following.Get();
    if (!leader) return;
    auto& siblings = leader->m_Followers;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [this](const Engine::Ref<Flocker>& f) { return !f || f.Get() == this; }),
                   siblings.end());
}

void Flocker::SetFollowing(Flocker* leader) {
    if (m_Following.Get() == leader) return;
    LeaveLeader();
    m_Following = leader;
    if (!leader) return;
    // Only this bird takes over the state; its own followers keep theirs. If that means entering
    // Waiting, the speed scale of its whole subtree returns to 1.
    SetState(leader->State());
    leader->m_Followers.emplace_back(this);
}

void Flocker::SetHeadFollowing(Engine::Transform* target) {
    // The leader goes first, because InitLength would otherwise measure against it and
    // ManualUpdate prefers a leader to a head target.
    SetFollowing(nullptr);
    m_HeadFollowing = target;
    InitLength();
    if (!Engine::Application::IsPlaying()) return;
    // Ends the earlier head routine; two running at once would step the tree twice per frame.
    StopAllRoutines();
    if (!target) return;
    if (m_State == FlockerState::Unknown) SetState(FlockerState::Waiting);
    StartRoutine(UpdateHeadAsync());
}

void Flocker::SetMaxSpeedScale(float scale) {
    m_MaxSpeedScale = scale;
    // Walks a copy, so a virtual override that changes the links cannot invalidate the loop.
    for (const Engine::Ref<Flocker>& follower : std::vector<Engine::Ref<Flocker>>(m_Followers))
        if (Flocker* live = follower.Get()) live->SetMaxSpeedScale(scale);
}

void Flocker::SetState(FlockerState state) {
    // Setting the same state again runs neither hook, so a bird already Waiting does not get its
    // speed scale reset.
    if (state == m_State) return;
    const FlockerState old = m_State;
    OnStateWillChange(old, state);
    m_State = state;
    OnStateDidChange(old, state);
}

void Flocker::OnStateWillChange(FlockerState, FlockerState) {}

void Flocker::OnStateDidChange(FlockerState, FlockerState newState) {
    if (newState == FlockerState::Waiting) SetMaxSpeedScale(1.0f);
}

void Flocker::Wait() {
    SetState(FlockerState::Waiting);
    for (const Engine::Ref<Flocker>& follower : std::vector<Engine::Ref<Flocker>>(m_Followers))
        if (Flocker* live = follower.Get()) live->Wait();
}

// Unlike Wait, this leaves the speed scale as it is.
void Flocker::Follow() {
    SetState(FlockerState::Following);
    for (const Engine::Ref<Flocker>& follower : std::vector<Engine::Ref<Flocker>>(m_Followers))
        if (Flocker* live = follower.Get()) live->Follow();
}

void Flocker::SetUseFollowingOffset(bool use) {
    m_UseFollowingOffset = use;
    if (!use) return;
    Engine::Transform* frame = m_Following ? m_Following->Transform() : m_HeadFollowing.Get();
    // With neither leader nor target there is nothing to measure against: the flag stays on and
    // the earlier offset is kept.
    if (!frame) return;
    const Vector3 local = frame->InverseTransformPoint(Transform()->Position());
    m_FollowingOffset = {local.x, local.y};
    m_FollowDistance = 0.0f;
}

void Flocker::AddFollower(Flocker* follower) {
    if (!follower || follower == this) return;
    follower->SetFollowing(this);
    follower->InitLength();
    follower->SetUseFollowingOffset(true);
}

void Flocker::AddFollower(Flocker* follower, Vector2 offset) {
    if (!follower || follower == this) return;
    follower->SetFollowing(this);
    follower->InitLength();
    follower->m_UseFollowingOffset = true;
    follower->m_FollowingOffset = offset;
    follower->m_FollowDistance = 0.0f;
}

// Half of each width plus the gap keeps the meshes apart: spacing 0.1, leader width 1.0 and own
// width 0.6 give 0.1 + 0.8 = 0.9. Call it again after a change of leader or width.
void Flocker::InitLength() {
    m_Width = ScaledPrimaryMeshBounds().Size().x;
    if (const Flocker* leader = m_Following.Get())
        m_FollowDistance = m_Spacing + (leader->Width() + m_Width) / 2.0f;
    else
        m_FollowDistance = m_Spacing + m_Width / 2.0f;
}

// For example, (1, 0) turned by 90 degrees becomes (0, 1).
Vector2 Flocker::RotateZ(Vector2 vector, float degrees) {
    const float radians = degrees * Engine::Mathf::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

void Flocker::ManualUpdate(int positionIndex, int siblingCount) {
    const float dt = Engine::Time::DeltaTime();
    // The lower bound keeps a long frame from reversing the velocity: with damping 6 and a step of
    // 0.2 s the factor would be -0.2, and is held at 0.01.
    m_Velocity *= Engine::Mathf::Clamp(1.0f - m_DampScale * dt, 0.01f, 1.0f);

    Flocker* leader = m_Following.Get();
    Engine::Transform* frame = leader ? leader->Transform() : m_HeadFollowing.Get();
    if (frame) {
        const Vector3 p = frame->Position();
        Vector2 target;
        if (m_UseFollowingOffset) {
            // The offset is in the leader's local space, so the formation turns with the leader's
            // heading.
            const Vector3 t = frame->TransformPoint({m_FollowingOffset.x, m_FollowingOffset.y, 0.0f});
            target = {t.x, t.y};
        } else {
            const Vector2 anchor(p.x, p.y);
            Vector2 d = (Position() - anchor).Normalized() * m_FollowDistance;
            const Vector2 leaderVelocity = leader ? leader->Velocity() : Vector2::Zero();
            // Siblings fan out behind a moving leader, 60 degrees apart and centred on its tail:
            // three get -60, 0 and 60 degrees, two get -30 and 30. A lone follower, or one whose
            // leader is still, keeps its present side at the follow distance.
            if (leaderVelocity != Vector2::Zero() && siblingCount >= 2)
                d = RotateZ(-leaderVelocity.Normalized() * m_FollowDistance,
                            60.0f * static_cast<float>(positionIndex) - 30.0f * static_cast<float>(siblingCount - 1));
            target = anchor + d;
        }
        // Limits the place aimed at, not the bird itself, which can still dip below the level.
        target.y = std::max(target.y, m_MinimumLevel);
        // The clamp limits the pull to the full gap per step. At 1/60 s the default waiting spring
        // of 15 adds a quarter of the gap to the velocity, the following spring of 60 all of it.
        m_Velocity += (target - Position()) * Engine::Mathf::Clamp01(SpringScale() * dt);
        // Each link lies 0.01 deeper in z than what it follows, so a bird of rank 2 is 0.03 beyond
        // the head's target.
        SetZ(p.z + 0.01f);
    }

    m_Velocity += Engine::Physics2D::Gravity() * (m_GravityScale * dt);

    const float heading = std::atan2(m_Velocity.y, m_Velocity.x) * Engine::Mathf::Rad2Deg;
    // Must be read before SetRotation, which replaces the old angle. Turns of 5 degrees or more
    // get the full turn damping, smaller ones a share: 2.5 degrees gives half.
    const float turn = Engine::Mathf::DeltaAngle(heading, Rotation());
    SetRotation(heading);
    m_Velocity *= Engine::Mathf::Clamp(
        1.0f - Engine::Mathf::Lerp(0.0f, m_TurnDampScale, Engine::Mathf::Clamp01(std::fabs(turn) / 5.0f)) * dt, 0.01f,
        1.0f);

    const float speed = m_Velocity.Magnitude();
    // The zero check avoids dividing by zero; it also means the minimum speed does not set a
    // motionless bird going.
    if (speed != 0.0f) m_Velocity = m_Velocity / speed * Engine::Mathf::Clamp(speed, m_MinSpeed, MaxSpeed());
    SetPosition(Position() + m_Velocity * dt);

    // A bird heading left is rotated past upright, so mirroring its y keeps it from flying upside
    // down.
    if (Engine::Transform* flip = m_FlipTransform.Get())
        flip->SetLocalScale(Transform()->Right().x < 0.0f ? Vector3(1.0f, -1.0f, 1.0f) : Vector3(1.0f, 1.0f, 1.0f));

    // A step changes no links, so the list is walked as it is (no copy per frame).
    const int count = static_cast<int>(m_Followers.size());
    // Empty references still hold their index and count, so the remaining birds keep their fan
    // angles. The followers' own states are not checked here.
    for (int i = 0; i < count; ++i)
        if (Flocker* follower = m_Followers[static_cast<size_t>(i)].Get()) follower->ManualUpdate(i, count);
}

Engine::Routine Flocker::UpdateHeadAsync() {
    // The first step waits for the next frame, so that a tree re-targeted in a frame never steps twice in it.
    while (true) {
        co_await Engine::NextFrame();
        // Once the target is gone the routine ends for good; a new SetHeadFollowing call is needed
        // to start it again.
        if (!m_HeadFollowing) co_return;
        if (m_State == FlockerState::Waiting || m_State == FlockerState::Following) ManualUpdate(0, 0);
    }
}

void Flocker::Start() {
    // A random floor per bird keeps low-flying birds from lining up at one height.
    m_MinimumLevel = Engine::Random::Range(0.5f, 2.5f);
    // Links made before Start take precedence over the defaults, and a default head over a default
    // leader.
    if (m_Following || m_HeadFollowing) return;
    if (m_DefaultHead) {
        SetHeadFollowing(m_DefaultHead.Get());
    } else if (Flocker* leader = m_DefaultFollowing.Get()) {
        leader->AddFollower(this);
        SetUseFollowingOffset(true);
    }
}

} // namespace Aerivo::Interactive
