/*
 * Turns a passenger's state into animation clips and keeps them running by clip name alone. A
 * state names its first clip, and swapping the ending of that name finds the In, Loop and Out
 * clips of the same move. When a clip stops, an observer on its animator reports back, and the
 * completion chain starts the next one. Lookups use the set of the current state's family, so
 * m_State must be up to date before they run. The kicking legs are the exception: a routine times
 * them and scales the clips directly.
 */
#include "src/game/flying/Passenger.h"

#include "src/game/flying/PassengerStateExtensions.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/mesh/MeshAnimatorObserver.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

namespace Aerivo::Flying {

namespace {

using State = Aerivo::Flying::Passenger::PassengerState;

using Extensions = PassengerStateExtensions;

constexpr float LegsSquashDuration = 0.125f;
constexpr float LegsRegrowDuration = 0.25f;
// A fraction of full height. The squash ends and the regrowth begins at this value, so the swap
// between the two clips shows no jump in height.
constexpr float LegsSquashedHeight = 0.25f;

void SetHeight(Engine::Transform* transform, float height) {
    // Width and depth are forced to 1, so any other scale on the transform is lost.
    if (transform) transform->SetLocalScale(Engine::Vector3(1.0f, height, 1.0f));
}

} // namespace

// A name ending in "In" starts a chain that continues with its Loop or Out clip. KickLoop enters
// its loop directly, and both bored states share BoredIn. The views point to string literals, so
// they stay valid.
std::string_view Passenger::AnimationName(PassengerState state) {
    switch (state) {
        case State::GroundIdle:
            return "StandIdle";
        case State::GroundBored:
            return "StandBored";
        case State::GroundWave:
            return "StandWave";
        case State::GroundPickup:
            return "StandPickUpIn";
        case State::GroundDropOnGround:
            return "StandDropOnGround";
        case State::GroundDropInPlane:
            return "StandDropPlaneIn";
        case State::GroundInflightIdle:
            return "StandFlyingIdle";
        case State::InflightIdle:
            return "FlyingIdle";
        case State::InflightBored:
            return "BoredIn";
        case State::InflightFast:
            return "FastIn";
        case State::InflightVeryFast:
            return "WarpSpeedIn";
        case State::InflightDizzy:
            return "Dizzy";
        case State::InflightWee:
            return "Wee";
        case State::InflightYay:
            return "Yay";
        case State::InflightLaugh:
            return "Laugh";
        case State::InflightShocked:
            return "Shocked";
        case State::InflightSplat:
            return "SplatIn";
        case State::InflightLegs:
            return "KickLoop";
        case State::InflightEat:
            return "EatIn";
        case State::InflightExcited:
            return "Excited";
        case State::InflightWave:
            return "Wave";
        case State::InflightBoredReaction:
            return "BoredIn";
        case State::Unknown:
        case State::InflightLoading:
            break;
    }
    return {};
}

std::string Passenger::AnimationVariant(std::string_view name, AnimatorKind kind) {
    // At most one ending is cut: FastIn asked for Loop gives FastLoop, and KickLoop asked for Out
    // gives KickOut. A name without an ending just gains one, so FlyingIdle becomes FlyingIdleOut,
    // which finds a clip only if the set has one by that name.
    for (std::string_view ending : {"In", "Out", "Loop"}) {
        if (name.ends_with(ending)) {
            name.remove_suffix(ending.size());
            break;
        }
    }
    const char* suffix = kind == AnimatorKind::In ? "In" : kind == AnimatorKind::Loop ? "Loop" : "Out";
    return std::string(name) + suffix;
}

// Animation ------------------------------------------------------------------------------------------------------

PelkMesh::MeshAnimatorMultiplexer* Passenger::Mux() const {
    // The choice follows m_State at the moment of the call, so a change between ground and flight
    // switches every lookup to the other set at once. The result is null while that set is
    // missing.
    return Extensions::IsGround(m_State) ? m_MuxGround.Get() : m_MuxInflight.Get();
}

PelkMesh::MeshAnimatorMultiplexer* Passenger::MuxGround() const {
    return m_MuxGround.Get();
}

PelkMesh::MeshAnimatorMultiplexer* Passenger::MuxInflight() const {
    return m_MuxInflight.Get();
}

PelkMesh::MeshAnimator* Passenger::GetAnimator(std::string_view name, AnimatorKind kind) const {
    PelkMesh::MeshAnimatorMultiplexer* mux = Mux();
    return mux ? mux->GetAnimator(AnimationVariant(name, kind)) : nullptr;
}

PelkMesh::MeshAnimator* Passenger::GetInAnimator(const PelkMesh::MeshAnimator* animator) const {
    return animator ? GetAnimator(animator->GetGameObject()->Name(), AnimatorKind::In) : nullptr;
}

PelkMesh::MeshAnimator* Passenger::GetLoopAnimator(const PelkMesh::MeshAnimator* animator) const {
    return animator ? GetAnimator(animator->GetGameObject()->Name(), AnimatorKind::Loop) : nullptr;
}

PelkMesh::MeshAnimator* Passenger::GetOutAnimator(const PelkMesh::MeshAnimator* animator) const {
    return animator ? GetAnimator(animator->GetGameObject()->Name(), AnimatorKind::Out) : nullptr;
}

void Passenger::PlayAnimator(PelkMesh::MeshAnimator* animator, int frame) {
    if (PelkMesh::MeshAnimatorMultiplexer* mux = Mux(); mux && animator) mux->Play(animator, frame);
}

void Passenger::PlayStateAnim(PassengerState state) {
    PelkMesh::MeshAnimatorMultiplexer* mux = Mux();
    if (!mux || !mux->GetGameObject()->ActiveInHierarchy()) return;
    PelkMesh::MeshAnimator* current = mux->Animator();
    // Unless the new state interrupts, the current clip's Out plays first and the requested clip
    // is not started here; the completion chain carries on from there. The test against current
    // matters when the Out clip itself has just ended: its Out variant is itself, and without the
    // test it would replay instead of giving way.
    if (current && !Extensions::IsInterrupting(state)) {
        PelkMesh::MeshAnimator* out = GetOutAnimator(current);
        if (out && out != current) {
            mux->Play(out, 0);
            return;
        }
    }
    const std::string_view name = AnimationName(state);
    if (name.empty()) return;
    PelkMesh::MeshAnimator* animator = mux->GetAnimator(std::string(name));
    if (!animator) return;
    // Asking again for a clip that is still running must not throw it back to frame 0; one that
    // has stopped does restart.
    if (animator == current && animator->IsPlaying()) return;
    mux->Play(animator, 0);
}

void Passenger::OnGroundMeshAnimatorStop(PelkMesh::MeshAnimator* animator) {
    CompleteAnimation(animator);
}

void Passenger::OnInflightMeshAnimatorStop(PelkMesh::MeshAnimator* animator) {
    CompleteAnimation(animator);
}

void Passenger::CompleteAnimation(PelkMesh::MeshAnimator* animator) {
    // A clip stopped before its end, for instance because another replaced it, must not start a
    // follow-up over the new one.
    if (!animator || !animator->IsComplete()) return;
    PelkMesh::MeshAnimatorMultiplexer* mux = Mux();
    if (!mux) return;
    PelkMesh::MeshAnimator* in = GetInAnimator(animator);
    PelkMesh::MeshAnimator* loop = GetLoopAnimator(animator);
    PelkMesh::MeshAnimator* out = GetOutAnimator(animator);
    // An In clip leads to its Loop, or straight to its Out when the set has no Loop. Both cases
    // return early, because the move is still going on and the state must not be left yet.
    if (in == animator && loop) {
        mux->Play(loop, 0);
        return;
    }
    if (in == animator && out) {
        mux->Play(out, 0);
        return;
    }
    // After an Out clip the character falls back to a resting clip of its family. Only the
    // animation changes here, not m_State, and the exit handling below still runs.
    if (out == animator) {
        const PassengerState rest = m_State == State::GroundInflightIdle ? State::GroundInflightIdle
                                    : Extensions::IsGround(m_State)      ? State::GroundIdle
                                                                         : State::InflightIdle;
        PlayStateAnim(rest);
    }
    // The clip between fast and warp speed has no ending of its own to follow, so the current
    // state picks the loop: FastLoop for InflightFast, WarpSpeedLoop for InflightVeryFast. Going
    // to the loop directly skips the In clip.
    if (animator == mux->GetAnimator(FastToWarpSpeed) &&
        (m_State == State::InflightFast || m_State == State::InflightVeryFast)) {
        PlayAnimator(GetAnimator(AnimationName(m_State), AnimatorKind::Loop), 0);
    }
    ExitOnAnimationComplete();
}

void Passenger::ObserveAnimators(PelkMesh::MeshAnimatorMultiplexer* mux, bool ground) {
    // The delegates live on the animators and may outlast the passenger, so they hold a reference
    // that is checked at each stop instead of a bare this.
    Engine::Ref<Passenger> self(this);
    void (Passenger::*stop)(PelkMesh::MeshAnimator*) =
        ground ? &Passenger::OnGroundMeshAnimatorStop : &Passenger::OnInflightMeshAnimatorStop;
    for (const Engine::Ref<PelkMesh::MeshAnimator>& ref : mux->Animators()) {
        PelkMesh::MeshAnimator* animator = ref.Get();
        if (!animator) continue;
        auto* observer = animator->GetComponent<PelkMesh::MeshAnimatorObserver>();
        if (!observer) observer = animator->GetGameObject()->AddComponent<PelkMesh::MeshAnimatorObserver>();
        // Jump and play need nothing; the stop runs the chain after whatever the template already listens for.
        PelkMesh::MeshAnimatorObserver::Delegate previous = observer->StopDelegate();
        // Each call wraps the delegate already there. Observing the same set twice would therefore
        // run the completion chain twice for each stop.
        observer->SetStopDelegate([self, previous, stop](PelkMesh::MeshAnimator* stopped) {
            if (previous) previous(stopped);
            if (Passenger* passenger = self.Get()) (passenger->*stop)(stopped);
        });
    }
}

float Passenger::CalcBoredReactionDuration() const {
    const std::string_view name = AnimationName(State::InflightBoredReaction);
    float duration = 0.0f;
    // Adds the lengths of BoredIn and BoredLoop; the Out clip is not counted. With 1 second and
    // 2.5 seconds the result is 3.5. A missing clip or a negative length adds nothing, and the
    // lookup needs the in-flight set to be the current one.
    for (AnimatorKind kind : {AnimatorKind::In, AnimatorKind::Loop})
        if (const PelkMesh::MeshAnimator* animator = GetAnimator(name, kind))
            duration += std::max(0.0f, animator->Duration());
    return duration;
}

// Kicks for 2 to 4 seconds, squashes the clip, swaps to the dizzy one while it is low, then lets
// that grow back. It can be stopped at any wait, so m_LegsScaled names the transform being scaled
// at that point, which lets RestoreLegsScale undo a half-done squash.
Engine::Routine Passenger::UpdateLegsAsync() {
    PlayStateAnim(State::InflightLegs);
    PelkMesh::MeshAnimatorMultiplexer* mux = Mux();
    // Taken from the multiplexer after the play call, so it is the clip really showing. The
    // reference is read anew at each step because the object may be destroyed during a wait.
    Engine::Ref<Engine::Transform> kick(mux && mux->Animator() ? mux->Animator()->GetTransform() : nullptr);
    m_LegsScaled = {kick};
    SetHeight(kick.Get(), 1.0f);
    co_await Engine::Seconds(Engine::Random::Range(2.0f, 4.0f));
    for (float elapsed = 0.0f; elapsed < LegsSquashDuration; elapsed += Engine::Time::DeltaTime()) {
        // The factor runs from 1 down to 0: at 0.0625 seconds it is 0.5, giving a height of 0.625.
        SetHeight(kick.Get(), Engine::Mathf::Lerp(LegsSquashedHeight, 1.0f, 1.0f - elapsed / LegsSquashDuration));
        co_await Engine::NextFrame();
    }
    PlayStateAnim(State::InflightDizzy);
    // The kick clip regains full height before m_LegsScaled lets go of it, otherwise it would
    // still be squashed the next time it plays. No wait lies between here and the squash of the
    // new clip, so no frame shows the steps in between.
    SetHeight(kick.Get(), 1.0f);
    mux = Mux();
    Engine::Ref<Engine::Transform> dizzy(mux && mux->Animator() ? mux->Animator()->GetTransform() : nullptr);
    m_LegsScaled = {dizzy};
    SetHeight(dizzy.Get(), LegsSquashedHeight);
    for (float elapsed = 0.0f; elapsed < LegsRegrowDuration; elapsed += Engine::Time::DeltaTime()) {
        SetHeight(dizzy.Get(), Engine::Mathf::Lerp(LegsSquashedHeight, 1.0f, elapsed / LegsRegrowDuration));
        co_await Engine::NextFrame();
    }
    // The loop's last step falls short of full height, so it is set exactly before the transform
    // is forgotten.
    SetHeight(dizzy.Get(), 1.0f);
    m_LegsScaled.clear();
}

void Passenger::RestoreLegsScale() {
    for (const Engine::Ref<Engine::Transform>& transform : m_LegsScaled)
        SetHeight(transform.Get(), 1.0f);
    m_LegsScaled.clear();
}

} // namespace Aerivo::Flying
