#pragma once

#include "src/game/IPlane.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Flying {

// The plane the child flies. There is one, reached through Current while it is enabled. Its states, steering,
// motion, seats and parts come with the flight; until then it offers its plane type and its transform to the parts
// of the world that follow it.
class PlaneController : public Engine::Behaviour, public IPlane {
public:
    static PlaneController* Current();

    Aerivo::PlaneType PlaneType() const override { return m_PlaneType; }
    Engine::Transform* Transform();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(PlaneController);

    Aerivo::PlaneType m_PlaneType = Aerivo::PlaneType::Unknown;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Flying
