#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Branding::Ulmatra {

// A spring-damped x/y scale of this object towards Target, one spring step per UpdateScalable call (no frame
// time factor).
class Scalable : public Engine::Behaviour {
public:
    struct ScaleFeel {
        float Response = 0.0f;
        float Damping = 0.0f;

        ScaleFeel() = default;
        ScaleFeel(float response, float damping) : Response(response), Damping(damping) {}
    };

    // Raised by CheckTarget when the scale arrives.
    Engine::EventSink<Scalable*, Engine::Vector2> OnTargetScaleReached() { return m_OnTargetScaleReached; }
    Engine::Vector2 Target;
    Engine::Vector2 Velocity;

    Scalable() = default;
    // A copy has no listeners and finds its own transform.
    Scalable(const Scalable& other);

    float Response() const { return m_Response; }
    float Damping() const { return m_Damping; }
    void SetFeel(const ScaleFeel& feel);
    ScaleFeel DefaultFeel() const { return {m_Response, m_Damping}; }

    Engine::Vector2 Current();
    // Local scale (x, y, 1).
    void SetCurrent(const Engine::Vector2& scale);
    void AddImpulse(const Engine::Vector2& impulse) { Velocity += impulse; }

    void UpdateScalable() { UpdateScalable(m_Response, m_Damping); }
    void UpdateScalable(const ScaleFeel& feel) { UpdateScalable(feel.Response, feel.Damping); }
    void UpdateScalable(float response, float damping);
    void UpdateScale(float response, float damping);
    // Only with listeners: when Current is approximately Target, snaps to it and raises OnTargetScaleReached.
    void CheckTarget();
    // Current = (s, s); the local scale then reads (s, s, 0).
    void SetScale(float scale);

    Engine::Transform* Transform();

private:
    Engine::Event<Scalable*, Engine::Vector2> m_OnTargetScaleReached;

    ENGINE_TYPE_ACCESS(Scalable);

    float m_Response = 0.0f;
    float m_Damping = 0.0f;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Branding::Ulmatra
