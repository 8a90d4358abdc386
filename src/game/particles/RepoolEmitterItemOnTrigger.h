#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Particles {

class EmitterItem;

// Sends its item back to its pool the moment the plane touches it.
class RepoolEmitterItemOnTrigger : public Engine::Behaviour {
public:
    EmitterItem* Item();

protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(RepoolEmitterItemOnTrigger);

    Engine::Ref<EmitterItem> m_EmitterItem;
};

} // namespace Aerivo::Particles
