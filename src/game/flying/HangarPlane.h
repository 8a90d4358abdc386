#pragma once

#include "src/game/IPlane.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Flying {

// A display model of one plane type on the hangar's carousel. The hangar turns it to face the way the last plane
// faced and stands it on the carousel by its box.
class HangarPlane : public Engine::Behaviour, public IPlane {
public:
    Aerivo::PlaneType PlaneType() const override { return m_PlaneType; }
    void SetPlaneType(Aerivo::PlaneType type) { m_PlaneType = type; }
    bool IsFlipped() const { return m_IsFlipped; }
    bool IsBoundsInitialized() const { return m_IsBoundsInitialized; }
    virtual Engine::Transform* Transform();

    // Faces world left when flipped (a half turn about the vertical axis), world right otherwise, and keeps every
    // active landing-gear part on the same side in depth.
    virtual void Initialize(bool isFlipped);
    // The box of its active mesh renderers, measured once and then carried along with the model (its size as
    // measured).
    virtual Engine::Bounds Bounds();

private:
    ENGINE_TYPE_ACCESS(HangarPlane);

    Aerivo::PlaneType m_PlaneType = Aerivo::PlaneType::Unknown;
    bool m_IsFlipped = false;
    Engine::Bounds m_Bounds;
    bool m_IsBoundsInitialized = false;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Flying
