#pragma once

#include "src/app/ITransformEffect.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include <optional>
#include <vector>

namespace PelkApp {

// Places its object from base values combined with the effect components on the same object: the offsets are
// summed onto LocalPosition and the factors multiplied onto LocalScale, so their order does not matter.
class TransformController : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(TransformController);

public:
    const Engine::Vector3& LocalPosition() const { return m_LocalPosition; }
    const Engine::Vector3& LocalScale() const { return m_LocalScale; }
    // Store and apply, only when the value differs from the stored one.
    void SetLocalPosition(const Engine::Vector3& position);
    void SetLocalScale(const Engine::Vector3& scale);

    // Collects the effect components again (they are collected on first use).
    void RefreshEffects();
    void ApplyEffects();

private:
    std::vector<ITransformEffect*> Effects();

    Engine::Vector3 m_LocalPosition = Engine::Vector3(0.0f, 0.0f, 0.0f);
    Engine::Vector3 m_LocalScale = Engine::Vector3(1.0f, 1.0f, 1.0f);
    std::optional<std::vector<Engine::Ref<ITransformEffect>>> m_Effects;
};

} // namespace PelkApp
