#pragma once

#include "src/game/IPassenger.h"
#include "src/game/flying/PassengerReaction.h"
#include "src/game/flying/PlaneControllerState.h"
#include "src/game/utility/IDepthGroupElement.h"
#include "src/touch/ITouchAreaObserver.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
}
namespace PelkAudio {
class AudioSet;
}
namespace PelkCore::Resources {
class ResourceReference;
}
namespace PelkMesh {
class MeshAnimator;
class MeshAnimatorMultiplexer;
} // namespace PelkMesh
namespace PelkTouch {
class Touch;
class TouchArea;
} // namespace PelkTouch
namespace PelkUtils {
class CoroutineHelper;
class RandomArrayIndex;
} // namespace PelkUtils

namespace Aerivo::Flying {

class PassengerSeat;
class PlaneController;

// A passenger character: it waits on its button, is picked up and thrown into a seat, and then rides in the
// cockpit, leaning with the plane, grinning at speed, getting bored, waving and reacting when objects ask. One
// state machine drives it all. Its looks are two animation sets (ground and in flight) loaded on demand, one
// passenger at a time; until its ground set arrives it shows its ground proxy. On the ground the child taps it
// into the nearest empty seat, drags it on a spring, or flicks it away to fall and pop up again on its button.
class Passenger : public Engine::Behaviour,
                  public IPassenger,
                  public PelkTouch::ITouchAreaObserver,
                  public Utility::IDepthGroupElement {
public:
    // There is no value 1.
    enum class PassengerState : int32_t {
        Unknown = 0,
        GroundIdle = 2,
        GroundBored = 3,
        GroundWave = 4,
        GroundPickup = 5,
        GroundDropOnGround = 6,
        GroundDropInPlane = 7,
        GroundInflightIdle = 8,
        InflightLoading = 9,
        InflightIdle = 10,
        InflightBored = 11,
        InflightFast = 12,
        InflightVeryFast = 13,
        InflightDizzy = 14,
        InflightWee = 15,
        InflightYay = 16,
        InflightLaugh = 17,
        InflightShocked = 18,
        InflightSplat = 19,
        InflightLegs = 20,
        InflightEat = 21,
        InflightExcited = 22,
        InflightWave = 23,
        InflightBoredReaction = 24,
    };

    // The states one reaction may pick from.
    class PassengerStateList {
    public:
        const std::vector<PassengerState>& States() const { return m_States; }
        std::vector<PassengerState> m_States;
    };

    enum class AnimatorKind { In, Loop, Out };

    static constexpr const char* SoundPickup = "PickupPlane";
    static constexpr const char* SoundPlace = "Place";
    static constexpr const char* FastToWarpSpeed = "FastToWarpSpeed";
    static constexpr const char* LoadMuxInflightKey = "LoadMuxInflightAsync";
    static constexpr const char* LoadMuxGroundKey = "LoadMuxGroundAsync";
    static constexpr const char* UpdateLegsKey = "UpdateLegsAsync";
    static constexpr int TouchPriorityDefault = 50;
    static constexpr int TouchPriorityInPlane = 3;

    Passenger();
    // A copy (Instantiate) takes the authored fields; it starts afresh, with no sets, seat or routines.
    Passenger(const Passenger& other);
    Passenger& operator=(const Passenger&) = delete;
    ~Passenger() override;

    // The animation a state shows; empty for Unknown and InflightLoading.
    static std::string_view AnimationName(PassengerState state);
    // The name with its ending "In", "Out" or "Loop" (tested in that order) replaced by the kind's ending.
    static std::string AnimationVariant(std::string_view name, AnimatorKind kind);
    // The passenger allowed to load an animation set now; none when free (a destroyed holder frees it).
    static Passenger* ResourceLoadLock();

    Aerivo::PassengerType PassengerType() const override { return m_PassengerType; }
    void SetPassengerType(Aerivo::PassengerType type) { m_PassengerType = type; }

    // Touch enter and exit do nothing; the others belong to the boarding drag.
    void OnTouchCancelled(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchDown(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchEnter(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchExit(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchUp(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;

    Utility::DepthGroup* DepthGroup() const override;
    void SetDepthGroup(Utility::DepthGroup* group) override;
    Engine::Transform* Transform() override;

    // The first audio set on the passenger or below it.
    PelkAudio::AudioSet* Audio();
    PelkTouch::TouchArea* TouchArea();

    PassengerState State() const { return m_State; }
    // An in-flight state asked for before the in-flight set is loaded gives InflightLoading; the current state
    // changes nothing.
    void SetState(PassengerState state);
    float StateStartTime() const { return m_StateStartTime; }
    float StateTime() const;

    PassengerSeat* Seat() const;
    bool HasSeat() const;
    // Has a seat and sits in it (seated before take-off or in flight).
    bool IsSeated() const;
    // Called by the seat: a seat for a passenger without one starts the hop into it.
    void WasAssignedSeat(PassengerSeat* seat);
    // Called by the seat that let it go.
    void WasUnseated(PassengerSeat* seat);
    // Called by the plane for each seated passenger after each change of its state.
    void OnPlaneDidChangeState(PlaneController* plane, PlaneControllerState planeState);
    // Called by the plane's roll.
    void OnPlaneDidRoll(PlaneController* plane);
    // Acts when forced or idling, bored or at speed: picks one of the reaction's authored states.
    void DoReaction(PassengerReaction reaction, bool force);
    // Called by the passenger manager: one on its button starts to fidget.
    void DoGroundIdleTimeout();

    // The set of the current state's family.
    PelkMesh::MeshAnimatorMultiplexer* Mux() const;
    PelkMesh::MeshAnimatorMultiplexer* MuxGround() const;
    PelkMesh::MeshAnimatorMultiplexer* MuxInflight() const;
    void PlayStateAnim(PassengerState state);
    // Variant look-ups in the current set; null when it is missing.
    PelkMesh::MeshAnimator* GetAnimator(std::string_view name, AnimatorKind kind) const;
    PelkMesh::MeshAnimator* GetInAnimator(const PelkMesh::MeshAnimator* animator) const;
    PelkMesh::MeshAnimator* GetLoopAnimator(const PelkMesh::MeshAnimator* animator) const;
    PelkMesh::MeshAnimator* GetOutAnimator(const PelkMesh::MeshAnimator* animator) const;
    // Ensure the set is loaded or loading.
    void LoadMuxGround();
    void LoadMuxInflight();
    bool GroundProxyEnabled() const;
    void SetGroundProxyEnabled(bool enabled);

    // The whole character's box, kept in the space of FullBoundsTransform so that it moves with it.
    Engine::Bounds FullBounds() const;
    Engine::Transform* FullBoundsTransform() const { return m_FullBoundsTransform.Get(); }
    void UpdateFullBounds(PelkMesh::MeshAnimatorMultiplexer* mux);
    void UpdateFullBounds(Engine::GameObject* object);
    void UpdateFullBounds(const Engine::Bounds& worldBounds, Engine::Transform* space);
    // The touch area's renderer box, refreshed every frame.
    const Engine::Bounds& Bounds() const { return m_Bounds; }

    float BoredReactionDuration() const { return m_BoredReactionDuration; }
    float IdleTimeoutTime() const { return m_IdleTimeoutTime; }
    float LeanAngle() const { return m_LeanAngle; }
    float LeanVelocity() const { return m_LeanVelocity; }
    const std::deque<float>& SpeedTrackingQueue() const { return m_SpeedTrackingQueue; }

    // The world x and y (setting keeps z); the local turn about z in degrees.
    Engine::Vector2 Position();
    void SetPosition(const Engine::Vector2& position);
    float Rotation();
    void SetRotation(float degrees);
    // The flight camera, through which touches are taken into the world.
    static Engine::Camera* Camera();

    // Authored content, settable for spawners and tests.
    void SetMuxTemplates(Engine::Asset<Engine::GameObject> ground, Engine::Asset<Engine::GameObject> inflight);
    void SetMuxResources(Engine::Asset<PelkCore::Resources::ResourceReference> ground,
                         Engine::Asset<PelkCore::Resources::ResourceReference> inflight);
    void SetGroundProxy(Engine::Transform* proxy) { m_GroundProxy = proxy; }
    void SetReactionStates(std::vector<PassengerStateList> lists) { m_ReactionStates = std::move(lists); }
    const std::vector<PassengerStateList>& ReactionStates() const { return m_ReactionStates; }

    // --- ground handling: touch, drag, throw and seating ------------------------------------------------------
    static constexpr const char* ReappearKey = "Reappear";
    static constexpr const char* DelayedGroundPickupKey = "DelayedGroundPickup";

    // The finger holding the passenger, and where it grabbed it in the passenger's local space.
    PelkTouch::Touch* Touch() const;
    Engine::Vector2 TouchOffset() const { return m_TouchOffset; }
    // Units per second while dragged, thrown or hopping.
    Engine::Vector3 Velocity() const { return m_Velocity; }
    void SetVelocity(const Engine::Vector3& velocity) { m_Velocity = velocity; }
    // Faster than 1 unit per second.
    bool IsBeingThrown() const;
    // The current plane's empty seat nearest to the passenger (the earlier seat of equal ones); none without one.
    PassengerSeat* NearestEmptySeat();
    // The launch velocity of a hop from current to target that rises `clearance` above the higher of the two under
    // the 2D gravity; zero without vertical gravity.
    static Engine::Vector3 GetThrowVelocity(const Engine::Vector3& current, const Engine::Vector3& target,
                                            float clearance);
    // Whether the touch box overlaps the camera's view at the passenger's depth; false without a camera.
    bool IsVisible();
    // The y at which the bottom of the touch box (or of the whole character) rests on the world's ground.
    float GroundLevel();
    float GroundLevelFullBounds();
    // Back on its button, waving, growing from almost nothing.
    void ReappearOnButton();

protected:
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    virtual void OnStateWillChange(PassengerState oldState, PassengerState newState);
    virtual void OnStateDidChange(PassengerState oldState, PassengerState newState);

private:
    ENGINE_TYPE_ACCESS(Passenger);

    PelkUtils::CoroutineHelper& Routines();
    void LeaveDepthGroup();
    void ReleaseLoadLock();
    void PlayAnimator(PelkMesh::MeshAnimator* animator, int frame);
    void EnterState(PassengerState oldState, PassengerState newState);
    void ExitOnAnimationComplete();
    // The stop handlers of the ground and the in-flight set; both run the completion chain.
    void OnGroundMeshAnimatorStop(PelkMesh::MeshAnimator* animator);
    void OnInflightMeshAnimatorStop(PelkMesh::MeshAnimator* animator);
    void CompleteAnimation(PelkMesh::MeshAnimator* animator);
    void ObserveAnimators(PelkMesh::MeshAnimatorMultiplexer* mux, bool ground);
    PelkMesh::MeshAnimatorMultiplexer* Instantiate(const Engine::GameObject* original, bool ground);
    float CalcBoredReactionDuration() const;
    void PickRandomState(const std::vector<PassengerState>& states);
    void RestartIdleTimeout();
    // The ground or the in-flight load, each under its own key, one passenger at a time.
    Engine::Routine LoadMuxAsync(bool ground);
    void OnMuxGroundLoaded(PelkMesh::MeshAnimatorMultiplexer* mux);
    void OnMuxInflightLoaded(PelkMesh::MeshAnimatorMultiplexer* mux);
    Engine::Routine UpdateLegsAsync();
    void RestoreLegsScale();

    void UpdateBounds();
    Engine::Routine DelayedGroundPickupAsync(PassengerState oldState);
    Engine::Routine ReappearAsync();
    void UpdateDrag();
    void UpdateReturnToButton();
    void UpdateDropInPlane();
    void UpdatePhysics();
    // A screen point at the passenger's depth.
    Engine::Vector3 ScreenToWorld(const Engine::Vector2& screenPoint);
    void UpdateFlightSpeed();
    void UpdateIdle();
    void UpdateLean();

    Aerivo::PassengerType m_PassengerType = Aerivo::PassengerType::Unknown;
    Engine::Asset<PelkCore::Resources::ResourceReference> m_ResourceMuxInflight;
    Engine::Asset<Engine::GameObject> m_PrefabMuxInflight;
    Engine::Asset<PelkCore::Resources::ResourceReference> m_ResourceMuxGround;
    Engine::Asset<Engine::GameObject> m_PrefabMuxGround;
    Engine::Ref<Engine::Transform> m_GroundProxy;
    float m_LeanScale = 0.5f;
    float m_LeanDampScale = 8.0f;
    Engine::Vector2 m_LeanRange = Engine::Vector2(-15.0f, 20.0f);
    Engine::Vector2 m_LeanAccelRange = Engine::Vector2(-5.0f, 1.0f);
    std::vector<PassengerStateList> m_ReactionStates;

    Engine::Bounds m_Bounds;
    Engine::Ref<Engine::Transform> m_FullBoundsTransform;
    float m_StateStartTime = 0.0f;
    Engine::Ref<Utility::DepthGroup> m_DepthGroup;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    std::unique_ptr<PelkUtils::CoroutineHelper> m_CoroutineHelper;
    Engine::Bounds m_FullBounds;
    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_MuxGround;
    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_MuxInflight;
    std::deque<float> m_SpeedTrackingQueue;
    PassengerState m_State = PassengerState::Unknown;
    Engine::Ref<PelkTouch::TouchArea> m_TouchArea;
    Engine::Ref<Engine::Transform> m_Transform;
    float m_BoredReactionDuration = 0.0f;
    float m_IdleTimeoutTime = 0.0f;
    float m_LeanAngle = 0.0f;
    float m_LeanVelocity = 0.0f;
    Engine::Ref<Engine::Transform> m_OriginalParent;
    Engine::Ref<PassengerSeat> m_Seat;
    Engine::Vector3 m_Velocity;
    // The animators the kicking legs squash and regrow, set back to full height when the legs are cut short.
    std::vector<Engine::Ref<Engine::Transform>> m_LegsScaled;

    // Ground handling.
    std::shared_ptr<PelkTouch::Touch> m_Touch;
    Engine::Vector2 m_TouchOffset;
};

} // namespace Aerivo::Flying
