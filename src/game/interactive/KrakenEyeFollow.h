#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Interactive {

// Moves a pupil inside its eye (the pupil's parent is the socket) so that the creature watches the plane: the
// pupil sits up to the eye's radius from the socket's centre, on the side of the plane as seen from where the
// pupil is now, and centres only when the plane is within 0.1 of it.
class KrakenEyeFollow : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(KrakenEyeFollow);

public:
    // Nearer than this the pupil centres.
    static constexpr float CentreDistance = 0.1f;

    Engine::Transform* Transform();
    float EyeRadius() const { return m_EyeRadius; }
    void SetEyeRadius(float radius) { m_EyeRadius = radius; }

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Transform> m_Transform;
    float m_EyeRadius = 0.3f;
};

} // namespace Aerivo::Interactive
