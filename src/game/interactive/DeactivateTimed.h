#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Interactive {

// Switches its object off Delay seconds after its first update; once per object life, not again when the object
// is activated later.
class DeactivateTimed : public Engine::Behaviour {
public:
    float Delay() const { return m_Delay; }
    void SetDelay(float seconds) { m_Delay = seconds; }
    void Deactivate();

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(DeactivateTimed);

    float m_Delay = 4.0f;
};

} // namespace Aerivo::Interactive
