/*
 * Computes an object's local position and scale from stored base values and the effects beside it.
 * The setters end in ApplyEffects, which reads the effects through a cached list and writes both
 * values. Nothing here watches the effects: when one changes its values, ApplyEffects has to be
 * called, and when one is added, RefreshEffects before it.
 */
#include "src/app/TransformController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::TransformController, "PelkApp.TransformController") {
    type.Base<Engine::Behaviour>()
        .Field("LocalPosition", &Self::m_LocalPosition)
        .Field("LocalScale", &Self::m_LocalScale)
        .Method("RefreshEffects", &Self::RefreshEffects);
}

namespace PelkApp {

void TransformController::SetLocalPosition(const Engine::Vector3& position) {
    if (position == m_LocalPosition) return;
    m_LocalPosition = position;
    ApplyEffects();
}

void TransformController::SetLocalScale(const Engine::Vector3& scale) {
    if (scale == m_LocalScale) return;
    m_LocalScale = scale;
    ApplyEffects();
}

void TransformController::RefreshEffects() {
    std::vector<Engine::Ref<ITransformEffect>> effects;
    for (ITransformEffect* effect : GetComponents<ITransformEffect>())
        effects.emplace_back(effect);
    m_Effects = std::move(effects);
}

std::vector<ITransformEffect*> TransformController::Effects() {
    // An unset optional means "not collected yet"; a collected list that is empty does not cause
    // another search.
    if (!m_Effects) RefreshEffects();
    std::vector<ITransformEffect*> live;
    for (const Engine::Ref<ITransformEffect>& effect : *m_Effects)
        if (ITransformEffect* target = effect.Get()) live.push_back(target);
    return live;
}

void TransformController::ApplyEffects() {
    // Starts from the stored base, not the current transform, so repeated calls do not pile up.
    // Base x 1 with offsets 2 and 3 gives 6 each time; scale 2 with factors 0.5 and 3 gives 3.
    Engine::Vector3 position = m_LocalPosition;
    Engine::Vector3 scale = m_LocalScale;
    for (ITransformEffect* effect : Effects()) {
        position = position + effect->LocalPositionOffset();
        scale = Engine::Vector3::Scale(scale, effect->LocalScaleFactor());
    }
    GetTransform()->SetLocalPosition(position);
    GetTransform()->SetLocalScale(scale);
}

} // namespace PelkApp
