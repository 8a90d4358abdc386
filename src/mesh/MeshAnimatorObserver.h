/*
 * Lets plain callables react to an animator without a new observer class. Each notification goes
 * through Forward to its own stored delegate, and setting a delegate replaces the earlier one, so
 * there is a single listener per event.
 */
#pragma once

#include "src/mesh/IMeshAnimatorObserver.h"

#include "engine/core/Behaviour.h"

#include <functional>

namespace PelkMesh {

// Forwards the animator's notifications to settable callbacks, while this component is enabled.
class MeshAnimatorObserver : public Engine::Behaviour, public IMeshAnimatorObserver {
public:
    using Delegate = std::function<void(MeshAnimator*)>;

    const Delegate& JumpDelegate() const { return m_JumpDelegate; }
    void SetJumpDelegate(Delegate callback) { m_JumpDelegate = std::move(callback); }
    const Delegate& PlayDelegate() const { return m_PlayDelegate; }
    void SetPlayDelegate(Delegate callback) { m_PlayDelegate = std::move(callback); }
    const Delegate& StopDelegate() const { return m_StopDelegate; }
    void SetStopDelegate(Delegate callback) { m_StopDelegate = std::move(callback); }

    void OnMeshAnimatorJump(MeshAnimator* animator) override { Forward(m_JumpDelegate, animator); }
    void OnMeshAnimatorPlay(MeshAnimator* animator) override { Forward(m_PlayDelegate, animator); }
    void OnMeshAnimatorStop(MeshAnimator* animator) override { Forward(m_StopDelegate, animator); }

private:
    void Forward(const Delegate& callback, MeshAnimator* animator) const {
        // Calling an empty std::function throws, so an unset delegate is skipped. The enabled
        // state is read at each notification, so a change to it counts from the next one.
        if (Enabled() && callback) callback(animator);
    }

    Delegate m_JumpDelegate;
    Delegate m_PlayDelegate;
    Delegate m_StopDelegate;
};

} // namespace PelkMesh
