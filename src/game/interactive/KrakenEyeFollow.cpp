/*
 * Points the pupil at the current plane by writing its local position each frame, limited to
 * m_EyeRadius. Without a plane or its transform, the pupil stays where it was.
 */
#include "src/game/interactive/KrakenEyeFollow.h"

#include "src/game/flying/PlaneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::KrakenEyeFollow, "Aerivo.Interactive.KrakenEyeFollow") {
    type.Base<Engine::Behaviour>().Field("m_EyeRadius", &Self::m_EyeRadius);
}

namespace Aerivo::Interactive {

Engine::Transform* KrakenEyeFollow::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void KrakenEyeFollow::Update() {
    Aerivo::Flying::PlaneController* plane = Aerivo::Flying::PlaneController::Current();
    if (!plane || !plane->Transform()) return;
    Engine::Transform* pupil = Transform();
    // Measured from the pupil's present position, not the socket's centre, and written as the pupil's offset
    // from that centre.
    Engine::Vector3 offset = plane->Transform()->Position() - pupil->Position();
    // Depth is dropped before measuring, so it does not count toward the distance.
    offset.z = 0;
    const float distance = offset.Magnitude();
    // With a radius of 0.5, an offset of (3, 4) has length 5 and becomes (0.3, 0.4). Offsets
    // between the two limits are used unchanged.
    if (distance > m_EyeRadius)
        offset = offset / distance * m_EyeRadius;
    else if (distance < CentreDistance)
        offset = Engine::Vector3::Zero();
    pupil->SetLocalPosition(offset);
}

} // namespace Aerivo::Interactive
