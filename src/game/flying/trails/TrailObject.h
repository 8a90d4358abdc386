#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying::Trails {

class TrailObjectConnector;

// One link of a dangling chain: it knows the link it hangs from (or, as the head, the attach point) and the one
// behind it, how far it may hang, and moves by its own spring, damping and gravity integration. A chain hangs
// single-ended from a moving head or double-ended between two fixed anchors.
class TrailObject : public Engine::Behaviour {
public:
    bool m_OrientTowardsParent = false;
    Engine::Ref<Engine::Transform> m_ConnectorStart;
    Engine::Ref<Engine::Transform> m_ConnectorEnd;
    float m_GravityScale = 0.25f;
    Engine::Ref<TrailObjectConnector> m_Connector;

    // Degrees per second, double-ended motion only.
    float AngularVelocity = 0.0f;
    // Game clock when the link last got a new parent or child; the wobble's phase starts there.
    float AttachTime = 0.0f;
    // How far the connector start may be from the point it hangs from.
    float MaxLength = 0.0f;
    Engine::Vector2 Velocity;

    // World bounds of every mesh renderer below; zero size at the link's position without one.
    virtual Engine::Bounds Bounds();
    virtual TrailObject* Child() { return m_Child.Get(); }
    // Also sets the other side of the link.
    virtual void SetChild(TrailObject* child);
    virtual TrailObjectConnector* Connector();
    virtual Engine::Transform* ConnectorStart();
    virtual Engine::Vector3 ConnectorStartPosition() { return ConnectorStart()->Position(); }
    virtual Engine::Transform* ConnectorEnd();
    virtual Engine::Vector3 ConnectorEndPosition() { return ConnectorEnd()->Position(); }
    virtual float GravityScale() { return m_GravityScale; }
    virtual Engine::Transform* HeadParent() { return m_HeadParent.Get(); }
    virtual void SetHeadParent(Engine::Transform* headParent) { m_HeadParent = headParent; }
    // Local bounds of every mesh below; zero bounds at the origin without one.
    virtual Engine::Bounds MeshBounds();
    virtual bool OrientTowardsParent() { return m_OrientTowardsParent; }
    virtual TrailObject* Parent() { return m_Parent.Get(); }
    // Also sets the other side of the link.
    virtual void SetParent(TrailObject* parent);
    virtual Engine::Vector2 Position();
    virtual void SetPosition(Engine::Vector2 position);
    virtual float Rotation();
    virtual void SetRotation(float degrees);
    // The first active mesh filter level by level: its mesh's bounds, sized by the filter's world scale.
    virtual Engine::Bounds ScaledPrimaryMeshBounds();
    virtual Engine::Transform* Transform();
    virtual float Width() { return m_Width; }
    virtual void SetWidth(float width) { m_Width = width; }
    virtual float Z();
    virtual void SetZ(float z);

    // Appends newChild at the tail of this link's chain.
    virtual void Connect(TrailObject* newChild);
    // Makes this link a head hanging from attachTransform.
    virtual void ConnectHead(Engine::Transform* attachTransform);
    // newHead takes this link's place in front, this link's chain following at the end of newHead's.
    virtual void InsertHead(TrailObject* newHead);
    virtual void Disconnect() { SetParent(nullptr); }
    // Single-ended motion of this link and those behind it; a detached head only damps, falls and moves.
    virtual void ManualUpdate(bool detachedHead, bool canWobble);
    // Velocity pass of the double-ended motion; the tail and what hangs from nothing are left alone.
    virtual void ManualUpdateDoubleEndedVelocity();
    virtual void AttachedUpdate(bool canWobble) { ManualUpdate(false, canWobble); }
    virtual void DetachedUpdate() { ManualUpdate(true, true); }
    // The links behind first, then this one.
    virtual void DestroyChain();
    // Translates this link and those behind it.
    virtual void Shift(Engine::Vector2 delta);
    virtual void ResetToDefaults() { m_GravityScale = TrailObject().m_GravityScale; }

    void InitLength();
    // Position pass of the double-ended motion.
    void ManualUpdateDoubleEndedPosition();

private:
    ENGINE_TYPE_ACCESS(TrailObject);

    // The parent's connector end, else the head parent; none for a loose link.
    Engine::Transform* Anchor();

    Engine::Ref<Engine::Transform> m_HeadParent;
    float m_Width = 0.0f;
    Engine::Ref<TrailObject> m_Child;
    Engine::Ref<TrailObject> m_Parent;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Flying::Trails
