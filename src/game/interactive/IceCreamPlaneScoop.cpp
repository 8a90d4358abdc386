/*
 * Runs the scoop's whole life as one routine begun in Start: scale up, hold, fade, destroy. The
 * routine keeps its own references to the scaled transform and the multiplexer and tests them
 * again after each wait, since either can go away between frames.
 */
#include "src/game/interactive/IceCreamPlaneScoop.h"

#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

ENGINE_TYPE(Aerivo::Interactive::IceCreamPlaneScoop, "Aerivo.Interactive.IceCreamPlaneScoop") {
    type.Base<Engine::Behaviour>()
        .Field("m_ScaleUp", &Self::m_ScaleUp)
        .Field("m_AssetTransform", &Self::m_AssetTransform);
}

namespace Aerivo::Interactive {

Engine::Transform* IceCreamPlaneScoop::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Transform* IceCreamPlaneScoop::AssetTransform() {
    return m_AssetTransform ? m_AssetTransform.Get() : Transform();
}

PelkMesh::MeshAnimatorMultiplexer* IceCreamPlaneScoop::Multiplexer() {
    if (!m_Multiplexer) m_Multiplexer = GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>(true);
    return m_Multiplexer.Get();
}

void IceCreamPlaneScoop::Start() {
    StartRoutine(Grow(), "Grow");
}

Engine::Routine IceCreamPlaneScoop::Grow() {
    const Engine::Ref<Engine::Transform> scaled = AssetTransform();
    // Only y decides when growth ends; x and z reach their exact values in the snap below. With
    // the default height of 2 the loop stops at 1.95, and a scoop already that tall skips it.
    while (scaled && scaled->LocalScale().y < m_ScaleUp.y - GrowMargin) {
        const float t = Engine::Mathf::Clamp01(GrowRate * Engine::Time::DeltaTime());
        // At 60 frames per second t is 6 / 60 = 0.1, a tenth of what is left, so the steps shrink.
        // The clamp keeps a frame longer than 1/6 s from overshooting.
        scaled->SetLocalScale(Engine::Vector3::LerpUnclamped(scaled->LocalScale(), m_ScaleUp, t));
        co_await Engine::NextFrame();
    }
    if (scaled) scaled->SetLocalScale(m_ScaleUp);
    co_await Engine::Seconds(HoldSeconds);

    const Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> mux = Multiplexer();
    if (mux) mux->Play(mux->GetAnimator("Fade"));
    // Without a multiplexer there is nothing to wait for and the object goes right after the hold.
    while (mux && mux->Animator() && mux->Animator()->IsPlaying())
        co_await Engine::NextFrame();
    Engine::Object::Destroy(GetGameObject());
}

} // namespace Aerivo::Interactive
