#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Terrain {

class ISkyTinter;
class ISkyTintableObject;

// Hands the tint of the sky's tinters at the camera to every registered tintable object, so that props and sky
// change together.
class SkyTintObjectManager : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(SkyTintObjectManager);

public:
    // The manager that woke last; never cleared, it reads as none once that manager is gone.
    static SkyTintObjectManager* Current();

    // Appends unless already present.
    void RegisterSkyTintableObject(ISkyTintableObject* object);
    void UnregisterSkyTintableObject(ISkyTintableObject* object);
    const std::vector<ISkyTintableObject*>& SkyTintableObjects() const { return m_SkyTintableObjects; }
    // White, pulled by each tinter in order at the position, given to every registered object.
    void ApplyTint(Engine::Vector3 position, const std::vector<ISkyTinter*>& tinters);

protected:
    void Awake() override;

private:
    std::vector<ISkyTintableObject*> m_SkyTintableObjects;
};

} // namespace Aerivo::Terrain
