/*
 * Advances a phase each frame and turns its sine into a z rotation, setting x and y to zero. With
 * the defaults the angle swings between 225 and 315 degrees, and one full swing takes 2 pi, about
 * 6.28, seconds.
 */
#include "src/game/utility/RotateOscillation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Utility::RotateOscillation, "Aerivo.Utility.RotateOscillation") {
    type.Base<Engine::Behaviour>()
        .Field("m_OriginalAngle", &Self::m_OriginalAngle)
        .Field("m_AngleAmount", &Self::m_AngleAmount)
        .Field("m_Frequency", &Self::m_Frequency);
}

namespace Aerivo::Utility {

void RotateOscillation::Update() {
    if (!m_Transform) m_Transform = GetTransform();
    m_CurrentValue += Engine::Time::DeltaTime() * m_Frequency;
    m_Transform->SetEulerAngles({0.0f, 0.0f, m_OriginalAngle + std::sin(m_CurrentValue) * m_AngleAmount});
}

} // namespace Aerivo::Utility
