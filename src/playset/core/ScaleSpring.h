#pragma once

#include "src/playset/core/DistanceSpring.h"
#include "src/playset/core/Scaleable.h"

#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

// A damped spring on a scaleable toward the scale distance RestOffset, capped at the energy of a swing out to
// ScaleLimit. The scaleable is authored, or the nearest on this object or above.
class ScaleSpring : public DistanceSpring<Core::Scaleable, &Scaleable::UnscaledSize, &Scaleable::Scale> {
public:
    Core::Scaleable* Scaleable();
    void SetScaleable(Core::Scaleable* scaleable) { m_Scaleable = scaleable; }
    float ScaleLimit() const { return m_ScaleLimit; }
    void SetScaleLimit(float distance) { m_ScaleLimit = distance; }

protected:
    Core::Scaleable* Target() override { return Scaleable(); }
    float LimitDistance() const override { return m_ScaleLimit; }

private:
    ENGINE_TYPE_ACCESS(ScaleSpring);

    Engine::Ref<Core::Scaleable> m_Scaleable;
    float m_ScaleLimit = 0.0f;
};

} // namespace PelkPlayset::Core
