#pragma once

#include "src/game/PassengerType.h"
#include "src/game/ui/Button.h"

#include "engine/core/Ref.h"

namespace Aerivo::Flying {
class Passenger;
}

namespace Aerivo::UI {

// The button a passenger stands on while it waits to board. It offers one passenger character; the passenger's
// own touch area, not a press, picks it up.
class PassengerButton : public Button {
public:
    // The authoring defaults of a button, and no passenger character.
    void Reset() override;

    // Where the passenger stands: the authored point, else the button itself.
    virtual Engine::Transform* PassengerPosition();
    void SetPassengerPosition(Engine::Transform* point) { m_PassengerPosition = point; }
    virtual Flying::Passenger* Passenger() const;
    // A passenger is stood on PassengerPosition (its child, at its origin, scale one, unturned); null only forgets
    // the one there was.
    virtual void SetPassenger(Flying::Passenger* passenger);
    virtual Aerivo::PassengerType PassengerType() const { return m_PassengerType; }
    void SetPassengerType(Aerivo::PassengerType type) { m_PassengerType = type; }

private:
    ENGINE_TYPE_ACCESS(PassengerButton);

    Aerivo::PassengerType m_PassengerType = Aerivo::PassengerType::Unknown;
    Engine::Ref<Engine::Transform> m_PassengerPosition;
    Engine::Ref<Flying::Passenger> m_Passenger;
};

} // namespace Aerivo::UI
