#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Flying {

class Passenger;

// The light placeholder a passenger shows until its ground animations arrive: one of three poses, standing on the
// button, seated, or else the regular one. Once the ground set is there it switches itself off.
class PassengerProxy : public Engine::Behaviour {
public:
    // The first passenger among its ancestors.
    Flying::Passenger* Passenger();
    bool IsOnButton();
    bool IsSeated();

    bool RegularProxyEnabled() const { return IsActive(m_RegularProxy.Get()); }
    void SetRegularProxyEnabled(bool enabled) { SetActive(m_RegularProxy.Get(), enabled); }
    bool ButtonProxyEnabled() const { return IsActive(m_ButtonProxy.Get()); }
    void SetButtonProxyEnabled(bool enabled) { SetActive(m_ButtonProxy.Get(), enabled); }
    bool SeatedProxyEnabled() const { return IsActive(m_SeatedProxy.Get()); }
    void SetSeatedProxyEnabled(bool enabled) { SetActive(m_SeatedProxy.Get(), enabled); }

    void SetPoses(Engine::Transform* regular, Engine::Transform* button, Engine::Transform* seated);

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(PassengerProxy);

    static bool IsActive(const Engine::Transform* pose);
    static void SetActive(Engine::Transform* pose, bool active);

    Engine::Ref<Engine::Transform> m_RegularProxy;
    Engine::Ref<Engine::Transform> m_ButtonProxy;
    Engine::Ref<Engine::Transform> m_SeatedProxy;
    Engine::Ref<Flying::Passenger> m_Passenger;
};

} // namespace Aerivo::Flying
