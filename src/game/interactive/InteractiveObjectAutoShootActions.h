#pragma once

#include "src/game/interactive/InteractiveObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Interactive {

// Starts its hub without a plane on a timer: first after a random initial wait, then after a random pause each
// time, for the life of the object (outside Flying the runs do nothing, the timer goes on). The timer stops with
// its object and does not start again when the object is activated later.
class InteractiveObjectAutoShootActions : public Engine::Behaviour {
public:
    float DelayMin() const { return m_DelayMin; }
    float DelayMax() const { return m_DelayMax; }
    void SetDelay(float min, float max) {
        m_DelayMin = min;
        m_DelayMax = max;
    }
    float InitialRandomDelayMin() const { return m_InitialRandomDelayMin; }
    float InitialRandomDelayMax() const { return m_InitialRandomDelayMax; }
    // The authored hub, else the one on this object.
    Interactive::InteractiveObject* InteractiveObject();
    float CurrentDelay() const { return m_CurrentDelay; }
    void SetCurrentDelay(float seconds) { m_CurrentDelay = seconds; }

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectAutoShootActions);

    Engine::Routine Shoot();

    float m_DelayMin = 0.2f;
    float m_DelayMax = 0.7f;
    float m_InitialRandomDelayMin = 0.5f;
    float m_InitialRandomDelayMax = 1.43f;
    Engine::Ref<Interactive::InteractiveObject> m_InteractiveObject;
    float m_CurrentDelay = 0.0f;
};

} // namespace Aerivo::Interactive
