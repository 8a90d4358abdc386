#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace PelkMesh {
class MeshAnimatorMultiplexer;
}

namespace Aerivo::Interactive {

// A short-lived scoop of ice cream: from its first update it grows to its full size, holds it for a moment,
// plays its "Fade" animation and removes its object.
class IceCreamPlaneScoop : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(IceCreamPlaneScoop);

public:
    // The growth stops this close below the full height and snaps to the full size.
    static constexpr float GrowMargin = 0.05f;
    // The share of the way to the full size covered per second (per frame: this times the frame's duration).
    static constexpr float GrowRate = 6.0f;
    static constexpr float HoldSeconds = 0.3f;

    Engine::Routine Grow();

    const Engine::Vector3& ScaleUp() const { return m_ScaleUp; }
    void SetScaleUp(const Engine::Vector3& scale) { m_ScaleUp = scale; }
    Engine::Transform* Transform();
    // The transform that is scaled: the scoop's own when none is set.
    Engine::Transform* AssetTransform();
    void SetAssetTransform(Engine::Transform* transform) { m_AssetTransform = transform; }
    PelkMesh::MeshAnimatorMultiplexer* Multiplexer();

protected:
    void Start() override;

private:
    Engine::Vector3 m_ScaleUp{2, 2, 1};
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<Engine::Transform> m_AssetTransform;
    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_Multiplexer;
};

} // namespace Aerivo::Interactive
