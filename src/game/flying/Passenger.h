#pragma once

#include "src/game/IPassenger.h"
#include "src/game/utility/IDepthGroupElement.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying {

// A passenger character: it waits on its button, is dragged and thrown into a seat, and rides along. Its states,
// animations and touch handling come with the passengers; until then it is a depth-group member of its type.
class Passenger : public Engine::Behaviour, public IPassenger, public Utility::IDepthGroupElement {
public:
    Aerivo::PassengerType PassengerType() const override { return m_PassengerType; }
    void SetPassengerType(Aerivo::PassengerType type) { m_PassengerType = type; }

    Utility::DepthGroup* DepthGroup() const override;
    void SetDepthGroup(Utility::DepthGroup* group) override;
    Engine::Transform* Transform() override;

private:
    ENGINE_TYPE_ACCESS(Passenger);

    Aerivo::PassengerType m_PassengerType = Aerivo::PassengerType::Unknown;
    Engine::Ref<Utility::DepthGroup> m_DepthGroup;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Flying
