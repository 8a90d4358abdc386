#pragma once

#include "src/family/ulmatra/Fadable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Branding::Ulmatra {

// Pulses the opacity of the Fadable on this object or its active descendants between Range.x (curve 0)
// and Range.y (curve 1), going up and back down the curve every 2 / Speed seconds.
class Fader : public Engine::Behaviour {
public:
    float Timer = 0.0f;

    Fadable* GetFadable();
    void SetRange(const Engine::Vector2& range) { m_Range = range; }
    void SetSpeed(float speed) { m_Speed = speed; }
    void SetCurve(Engine::AnimationCurve curve) { m_Curve = std::move(curve); }
    void SetOffset(float offset) { m_Offset = offset; }

protected:
    void Awake() override { Timer = m_Offset; }
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(Fader);

    Engine::Ref<Fadable> m_Fadable;
    Engine::Vector2 m_Range;
    float m_Speed = 0.0f;
    Engine::AnimationCurve m_Curve;
    float m_Offset = 0.0f;
};

} // namespace Branding::Ulmatra
