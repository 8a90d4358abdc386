#pragma once

#include "src/game/IStory.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo {

// A preset trip for a scene: when it wakes it fills in what the trip record does not hold yet (a plane while
// the record's is Unknown, passengers while the record has none or an empty list), so a trip under way is kept.
class StoryHelper : public Engine::Behaviour, public IStory {
    ENGINE_TYPE_ACCESS(StoryHelper);

public:
    PlaneType Plane() const override { return m_Plane; }
    PassengerList Passengers() const override { return m_Passengers; }
    void SetPlane(PlaneType plane) { m_Plane = plane; }
    void SetPassengers(std::vector<PassengerType> passengers) { m_Passengers = std::move(passengers); }

protected:
    void Awake() override;

private:
    PlaneType m_Plane = PlaneType::Unknown;
    std::vector<PassengerType> m_Passengers;
};

} // namespace Aerivo
