#pragma once

#include "src/playset/core/DistanceSpring.h"
#include "src/playset/core/Stretchable.h"

#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

// A damped spring on a stretchable toward the stretch distance RestOffset, capped at the energy of a swing out to
// StretchLimit. The stretchable is authored, or the nearest on this object or above.
class StretchSpring
    : public DistanceSpring<Core::Stretchable, &Stretchable::UnstretchedSize, &Stretchable::StretchScale> {
public:
    Core::Stretchable* Stretchable();
    void SetStretchable(Core::Stretchable* stretchable) { m_Stretchable = stretchable; }
    float StretchLimit() const { return m_StretchLimit; }
    void SetStretchLimit(float distance) { m_StretchLimit = distance; }

protected:
    Core::Stretchable* Target() override { return Stretchable(); }
    float LimitDistance() const override { return m_StretchLimit; }

private:
    ENGINE_TYPE_ACCESS(StretchSpring);

    Engine::Ref<Core::Stretchable> m_Stretchable;
    float m_StretchLimit = 0.0f;
};

} // namespace PelkPlayset::Core
