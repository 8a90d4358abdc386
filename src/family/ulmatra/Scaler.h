#pragma once

#include "src/family/ulmatra/Scalable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Branding::Ulmatra {

// Pulses the scale of the Scalable on this object or its active descendants between Range.x (curve 0) and
// Range.y x MaxScale (curve 1), on the fader's clock.
class Scaler : public Engine::Behaviour {
public:
    float Timer = 0.0f;

    Scalable* GetScalable();
    void SetMaxScale(float scale) { m_MaxScale = scale; }
    void SetRange(const Engine::Vector2& range) { m_Range = range; }
    void SetSpeed(float speed) { m_Speed = speed; }
    void SetCurve(Engine::AnimationCurve curve) { m_Curve = std::move(curve); }
    void SetOffset(float offset) { m_Offset = offset; }

protected:
    void Awake() override { Timer = m_Offset; }
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(Scaler);

    Engine::Ref<Scalable> m_Scalable;
    float m_MaxScale = 1.0f;
    Engine::Vector2 m_Range;
    float m_Speed = 0.0f;
    Engine::AnimationCurve m_Curve;
    float m_Offset = 0.0f;
};

} // namespace Branding::Ulmatra
