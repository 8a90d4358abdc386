/*
 * Moves a chain of dangling links and keeps it linked. SetChild and SetParent keep both sides of a
 * connection in step, and InitLength turns mesh widths into the gap a link may leave to its
 * anchor. ManualUpdate works from the head backwards, so a link follows the place its parent has
 * just moved to. Double-ended motion takes two passes instead, velocities for the whole chain and
 * then positions, so that the springs at both ends of a link see the same moment.
 */
#include "src/game/flying/trails/TrailObject.h"

#include "src/game/flying/trails/TrailObjectConnector.h"
#include "src/utils/ComponentExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Flying::Trails::TrailObject, "Aerivo.Flying.Trails.TrailObject") {
    type.Base<Engine::Behaviour>()
        .Field("OrientTowardsParent", &Self::m_OrientTowardsParent)
        .Field("ConnectorStart", &Self::m_ConnectorStart)
        .Field("ConnectorEnd", &Self::m_ConnectorEnd)
        .Field("GravityScale", &Self::m_GravityScale)
        .Field("Connector", &Self::m_Connector);
}

namespace Aerivo::Flying::Trails {

namespace {
using Engine::Mathf;
using Engine::Vector2;
using Engine::Vector3;

constexpr float MaxSpeed = 20.0f;
constexpr float Damping = 6.0f;
constexpr float AngularDamping = 0.5f;
constexpr float Spring = 60.0f;
constexpr float WobbleSpeed = 0.2f;
// Share of the remaining angle turned per call, whatever the frame time: 40 degrees off turns by
// 2.
constexpr float TurnShare = 0.05f;

Vector2 Flat(const Vector3& v) {
    return Vector2(v.x, v.y);
}
} // namespace

Engine::Transform* TrailObject::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Transform* TrailObject::ConnectorStart() {
    return m_ConnectorStart ? m_ConnectorStart.Get() : Transform();
}

Engine::Transform* TrailObject::ConnectorEnd() {
    return m_ConnectorEnd ? m_ConnectorEnd.Get() : Transform();
}

TrailObjectConnector* TrailObject::Connector() {
    if (!m_Connector) m_Connector = GetComponentInChildren<TrailObjectConnector>(true);
    return m_Connector.Get();
}

// The two setters call each other, and the equality test ends the recursion, so the own pointer
// must be written before the other side is told. Linking A to B: A stores B, B stores A and calls
// A's SetChild(B), which returns at once.
void TrailObject::SetChild(TrailObject* child) {
    if (child == m_Child.Get()) return;
    if (TrailObject* old = m_Child.Get()) {
        m_Child = nullptr;
        old->SetParent(nullptr);
        old->AttachTime = Engine::Time::Time();
    }
    m_Child = child;
    if (child) {
        child->SetParent(this);
        child->AttachTime = Engine::Time::Time();
    }
}

void TrailObject::SetParent(TrailObject* parent) {
    if (parent == m_Parent.Get()) return;
    if (TrailObject* old = m_Parent.Get()) {
        m_Parent = nullptr;
        old->SetChild(nullptr);
    }
    m_Parent = parent;
    AttachTime = Engine::Time::Time();
    if (parent) parent->SetChild(this);
}

Vector2 TrailObject::Position() {
    return Flat(Transform()->Position());
}

void TrailObject::SetPosition(Vector2 position) {
    Transform()->SetPosition(Vector3(position.x, position.y, Transform()->Position().z));
}

float TrailObject::Rotation() {
    return Transform()->EulerAngles().z;
}

void TrailObject::SetRotation(float degrees) {
    Transform()->SetEulerAngles(Vector3(0.0f, 0.0f, degrees));
}

float TrailObject::Z() {
    return Transform()->Position().z;
}

void TrailObject::SetZ(float z) {
    const Vector3 position = Transform()->Position();
    Transform()->SetPosition(Vector3(position.x, position.y, z));
}

Engine::Bounds TrailObject::Bounds() {
    bool any = false;
    Engine::Bounds bounds(Transform()->Position(), Vector3());
    for (Engine::MeshRenderer* renderer : GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (any) {
            bounds.Encapsulate(renderer->GetBounds());
        } else {
            // The first renderer replaces the placeholder instead of growing it, or the link's
            // origin would count as part of the box.
            bounds = renderer->GetBounds();
            any = true;
        }
    }
    return bounds;
}

Engine::Bounds TrailObject::MeshBounds() {
    bool any = false;
    Engine::Bounds bounds;
    for (Engine::MeshFilter* filter : GetComponentsInChildren<Engine::MeshFilter>()) {
        if (!filter->SharedMesh()) continue;
        if (any) {
            bounds.Encapsulate(filter->SharedMesh()->GetBounds());
        } else {
            bounds = filter->SharedMesh()->GetBounds();
            any = true;
        }
    }
    return bounds;
}

Engine::Bounds TrailObject::ScaledPrimaryMeshBounds() {
    Engine::MeshFilter* filter =
        PelkUtils::ComponentExtensions::GetComponentInChildren<Engine::MeshFilter>(this, false, true);
    if (!filter || !filter->SharedMesh()) return Engine::Bounds();
    Engine::Bounds bounds = filter->SharedMesh()->GetBounds();
    // Scale is applied but not rotation, so a turned link is not measured wider: a mesh 2 wide at
    // scale 0.5 gives 1.
    bounds.SetSize(Vector3::Scale(bounds.Size(), filter->GetTransform()->LossyScale()));
    return bounds;
}

void TrailObject::InitLength() {
    m_Width = ScaledPrimaryMeshBounds().Size().x;
    // Half of each width: a parent of width 2 and a link of width 1 allow 1.5. The parent's width
    // is read as it stands, so the parent has to be initialised first.
    MaxLength = m_Parent ? (m_Parent->Width() + m_Width) * 0.5f : m_Width * 0.5f;
}

void TrailObject::Connect(TrailObject* newChild) {
    if (TrailObject* child = Child()) {
        child->Connect(newChild);
        return;
    }
    SetChild(newChild);
    // Comes after SetChild because InitLength looks at the parent. Links already behind newChild
    // keep their lengths, as their parents stay the same.
    if (newChild) newChild->InitLength();
}

void TrailObject::ConnectHead(Engine::Transform* attachTransform) {
    // The parent has to go first: Anchor prefers it to a head parent, and InitLength would add its
    // width.
    SetParent(nullptr);
    m_HeadParent = attachTransform;
    InitLength();
}

void TrailObject::InsertHead(TrailObject* newHead) {
    if (!newHead) return;
    if (Engine::Transform* headParent = HeadParent()) {
        newHead->SetHeadParent(headParent);
        m_HeadParent = nullptr;
        newHead->InitLength();
    } else if (TrailObject* parent = Parent()) {
        parent->Connect(newHead);
    }
    newHead->Connect(this);
}

Engine::Transform* TrailObject::Anchor() {
    // A head parent that is still set is ignored while there is a parent, and takes over again
    // once the parent is gone.
    if (TrailObject* parent = Parent()) return parent->ConnectorEnd();
    return HeadParent();
}

void TrailObject::ManualUpdate(bool detachedHead, bool canWobble) {
    const float dt = Engine::Time::DeltaTime();
    // At 0.01 s the factor is 0.94. From about 0.17 s on it would reach zero and turn negative;
    // the lower limit keeps such a long frame from reversing the motion.
    Velocity = Velocity * Mathf::Clamp(1.0f - Damping * dt, 0.01f, 1.0f);
    Vector2 wobble;
    Engine::Transform* anchor = Parent() || !detachedHead ? Anchor() : nullptr;
    Vector3 a;
    if (anchor) {
        a = anchor->Position();
        // Within MaxLength the offset is unchanged and the spring has nothing to pull. With
        // MaxLength 1.5 and the start 2 below the anchor, the target lies 1.5 below it, a pull of
        // 0.5 upwards.
        const Vector2 offset = Vector2::ClampMagnitude(Flat(ConnectorStartPosition()) - Flat(a), MaxLength);
        if (OrientTowardsParent()) {
            const float target = std::atan2(-offset.y, -offset.x) * Mathf::Rad2Deg;
            // Turning about the connector start leaves that point in place but can move the link's
            // origin, so the position to aim for is worked out only afterwards.
            Transform()->RotateAround(ConnectorStartPosition(), Vector3(0.0f, 0.0f, 1.0f),
                                      TurnShare * Mathf::DeltaAngle(Rotation(), target));
        }
        const Vector2 target = Flat(a) + offset;
        // The origin moves by as much as the connector start has to.
        const Vector2 p = Position() + (target - Flat(ConnectorStartPosition()));
        Velocity += (p - Position()) * Mathf::Clamp(Spring * dt, 0.0f, 1.0f);
        SetZ(a.z + 0.01f);
        const Vector2 toward = p - Position();
        if (canWobble && toward.SqrMagnitude() > 0.0f) {
            const Vector2 u = toward.Normalized();
            // Sideways to the pull, one full swing per second, starting at zero when attached. It
            // is added to the step below but not to Velocity, so it neither builds up nor gets
            // damped.
            wobble =
                Vector2(u.y, -u.x) * WobbleSpeed * std::sin(2.0f * Mathf::PI * (Engine::Time::Time() - AttachTime));
        }
    }
    Velocity += Engine::Physics2D::Gravity() * GravityScale() * dt;
    Velocity = Vector2::ClampMagnitude(Velocity, MaxSpeed);
    SetPosition(Position() + (Velocity + wobble) * dt);
    if (anchor)
        if (TrailObjectConnector* connector = Connector()) connector->ConnectUpdate(ConnectorStartPosition(), Flat(a));
    if (TrailObject* child = Child()) child->ManualUpdate(false, canWobble);
}

void TrailObject::ManualUpdateDoubleEndedVelocity() {
    Engine::Transform* anchor = Anchor();
    TrailObject* child = Child();
    // The tail has no child, so the recursion stops there and its speeds stay as they are.
    if (!anchor || !child) return;
    const float dt = Engine::Time::DeltaTime();
    Velocity = Velocity * Mathf::Clamp(1.0f - Damping * dt, 0.01f, 1.0f);
    AngularVelocity *= Mathf::Clamp(1.0f - AngularDamping * dt, 0.01f, 1.0f);
    const Vector2 a = Flat(anchor->Position());
    const Vector2 c = Flat(child->ConnectorStartPosition());

    // A zero-length direction (points that coincide) has no way to pull or turn: its term is skipped.
    const Vector2 d1 = Flat(ConnectorStartPosition()) - a;
    const float m1 = d1.Magnitude();
    if (m1 > 0.0f) {
        if (OrientTowardsParent())
            AngularVelocity += Mathf::DeltaAngle(Rotation(), std::atan2(-d1.y, -d1.x) * Mathf::Rad2Deg) * dt;
        // Pulls only when overstretched: at distance 2 with MaxLength 1.5 and a frame of 0.01 s,
        // the speed gains 0.5 * 60 * 0.01 = 0.3 towards the anchor.
        if (m1 > MaxLength) Velocity += d1 / m1 * (MaxLength - m1) * Spring * dt;
    }
    const Vector2 d2 = Flat(ConnectorEndPosition()) - c;
    const float m2 = d2.Magnitude();
    if (m2 > 0.0f) {
        // Measured from the child towards this link, so both terms turn the same local x axis to
        // the front of the chain.
        if (OrientTowardsParent())
            AngularVelocity += Mathf::DeltaAngle(Rotation(), std::atan2(d2.y, d2.x) * Mathf::Rad2Deg) * dt;
        if (m2 > child->MaxLength) Velocity += d2 / m2 * (child->MaxLength - m2) * Spring * dt;
    }
    Velocity += Engine::Physics2D::Gravity() * GravityScale() * dt;
    Velocity = Vector2::ClampMagnitude(Velocity, MaxSpeed);
    child->ManualUpdateDoubleEndedVelocity();
}

// Run it after the velocity pass has finished for the whole chain. The tail is stepped too, but
// that pass skips it, so it stays in place as long as its own speeds are zero.
void TrailObject::ManualUpdateDoubleEndedPosition() {
    const float dt = Engine::Time::DeltaTime();
    SetPosition(Position() + Velocity * dt);
    SetRotation(Rotation() + AngularVelocity * dt);
    if (Engine::Transform* anchor = Anchor())
        if (TrailObjectConnector* connector = Connector())
            connector->ConnectUpdate(ConnectorStartPosition(), Flat(anchor->Position()));
    if (TrailObject* child = Child()) child->ManualUpdateDoubleEndedPosition();
}

void TrailObject::DestroyChain() {
    if (TrailObject* child = Child()) child->DestroyChain();
    Engine::Object::Destroy(GetGameObject());
}

// Velocity is untouched: if the anchor moves by the same delta, the offsets and the spring pull
// stay as they were.
void TrailObject::Shift(Vector2 delta) {
    Transform()->Translate(Vector3(delta.x, delta.y, 0.0f), Engine::Transform::Space::World);
    if (TrailObject* child = Child()) child->Shift(delta);
}

} // namespace Aerivo::Flying::Trails
