#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <vector>

namespace Aerivo::Interactive {

// One bird of a flock, linked into a tree: a head bird follows a target point, every other bird a leader. Only
// the head bird runs a routine; it steps itself and then, through ManualUpdate, each follower in turn, so the
// whole tree moves once per frame.
class Flocker : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(Flocker);

public:
    // Scattering is never entered.
    enum class FlockerState : int32_t { Unknown = 0, Waiting = 1, Following = 2, Scattering = 3 };

    virtual float DampScale() const { return m_DampScale; }
    virtual Engine::Transform* FlipTransform() const { return m_FlipTransform.Get(); }
    void SetFlipTransform(Engine::Transform* flip) { m_FlipTransform = flip; }
    virtual Flocker* Following() const { return m_Following.Get(); }
    // Leaves the old leader's followers; with a new leader, takes over its state and joins the end of its
    // followers. A head target stays.
    virtual void SetFollowing(Flocker* leader);
    virtual const std::vector<Engine::Ref<Flocker>>& Followers() const { return m_Followers; }
    virtual float GravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale) { m_GravityScale = scale; }
    virtual Engine::Transform* HeadFollowing() const { return m_HeadFollowing.Get(); }
    // Leaves any leader and follows the target; while playing, restarts the head routine for a target (and a bird
    // still Unknown starts Waiting) or ends it without one.
    virtual void SetHeadFollowing(Engine::Transform* target);
    // The authored top speed times MaxSpeedScale; setting writes the authored top speed.
    virtual float MaxSpeed() const { return m_MaxSpeed * m_MaxSpeedScale; }
    virtual void SetMaxSpeed(float speed) { m_MaxSpeed = speed; }
    virtual float MaxSpeedScale() const { return m_MaxSpeedScale; }
    // Sets the scale on the whole subtree.
    virtual void SetMaxSpeedScale(float scale);
    virtual float MinSpeed() const { return m_MinSpeed; }
    virtual void SetMinSpeed(float speed) { m_MinSpeed = speed; }
    // World x and y; setting keeps z.
    virtual Engine::Vector2 Position();
    virtual void SetPosition(const Engine::Vector2& position);
    // 0 for a head bird or a bird without a leader, else one more than the leader's.
    virtual int Rank() const;
    // World z Euler angle; setting writes (0, 0, degrees).
    virtual float Rotation();
    virtual void SetRotation(float degrees);
    // The first mesh breadth-first among the bird's active objects, its size times that object's world scale.
    virtual Engine::Bounds ScaledPrimaryMeshBounds();
    virtual int SiblingCount() const;
    virtual int SiblingRank() const;
    virtual float Spacing() const { return m_Spacing; }
    virtual float SpringScale() const;
    virtual FlockerState State() const { return m_State; }
    virtual void SetState(FlockerState state);
    virtual Engine::Transform* Transform();
    virtual float TurnDampScale() const { return m_TurnDampScale; }
    virtual float Width() const { return m_Width; }
    virtual void SetWidth(float width) { m_Width = width; }
    virtual float Z();
    virtual void SetZ(float z);
    // The follower joins this bird and keeps where it is now relative to it.
    virtual void AddFollower(Flocker* follower);
    // The follower joins this bird at exactly the offset in this bird's local space.
    virtual void AddFollower(Flocker* follower, Engine::Vector2 offset);
    virtual bool UseFollowingOffset() const { return m_UseFollowingOffset; }
    // Switching it on captures the bird's position in its leader's (else its head target's) local space.
    virtual void SetUseFollowingOffset(bool use);
    // Width from the mesh, and the follow distance from it and the leader's width.
    virtual void InitLength();
    // One step of this bird, then of each follower with its index and the follower count.
    virtual void ManualUpdate(int positionIndex, int siblingCount);

    // The state on this bird and its whole subtree.
    void Wait();
    void Follow();
    // The vector turned counter-clockwise by the angle.
    static Engine::Vector2 RotateZ(Engine::Vector2 vector, float degrees);

    float FollowDistance() const { return m_FollowDistance; }
    Engine::Vector2 FollowingOffset() const { return m_FollowingOffset; }
    float MinimumLevel() const { return m_MinimumLevel; }
    void SetMinimumLevel(float level) { m_MinimumLevel = level; }
    Engine::Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(const Engine::Vector2& velocity) { m_Velocity = velocity; }
    void SetDefaultHead(Engine::Transform* head) { m_DefaultHead = head; }
    void SetDefaultFollowing(Flocker* leader) { m_DefaultFollowing = leader; }

protected:
    void Start() override;
    virtual void OnStateWillChange(FlockerState oldState, FlockerState newState);
    virtual void OnStateDidChange(FlockerState oldState, FlockerState newState);
    // The head bird's routine: every frame while its target exists, a step of the tree.
    virtual Engine::Routine UpdateHeadAsync();

private:
    void LeaveLeader();

    float m_MinSpeed = 0.0f;
    float m_MaxSpeed = 15.0f;
    float m_SpringScaleWaiting = 15.0f;
    float m_SpringScaleFollowing = 60.0f;
    float m_DampScale = 6.0f;
    float m_TurnDampScale = 15.0f;
    float m_GravityScale = 0.0f;
    float m_Spacing = 0.1f;
    Engine::Ref<Engine::Transform> m_FlipTransform;
    Engine::Ref<Engine::Transform> m_DefaultHead;
    Engine::Ref<Flocker> m_DefaultFollowing;
    float m_FollowDistance = 0.0f;
    float m_Width = 0.0f;
    Engine::Vector2 m_FollowingOffset;
    bool m_UseFollowingOffset = false;
    std::vector<Engine::Ref<Flocker>> m_Followers;
    Engine::Ref<Flocker> m_Following;
    Engine::Ref<Engine::Transform> m_HeadFollowing;
    // Not saved with the scene.
    float m_MaxSpeedScale = 0.0f;
    FlockerState m_State = FlockerState::Unknown;
    Engine::Ref<Engine::Transform> m_Transform;
    float m_MinimumLevel = 0.0f;
    Engine::Vector2 m_Velocity;
};

} // namespace Aerivo::Interactive
