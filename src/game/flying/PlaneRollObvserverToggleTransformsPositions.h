#pragma once

#include "src/game/flying/IPlaneRollObvserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Flying {

// Under the plane's looks (the name is spelled so): mirrors the depth of its direct children when the plane's roll
// completes, so that what sat in front stays in front.
class PlaneRollObvserverToggleTransformsPositions : public Engine::Behaviour, public IPlaneRollObvserver {
public:
    Engine::Transform* Transform();
    bool Rolled() const { return m_Rolled; }
    // Only a change of side mirrors the children.
    void OnPlaneRolled(bool hasRolled) override;

private:
    ENGINE_TYPE_ACCESS(PlaneRollObvserverToggleTransformsPositions);

    Engine::Ref<Engine::Transform> m_Transform;
    bool m_Rolled = false;
};

} // namespace Aerivo::Flying
