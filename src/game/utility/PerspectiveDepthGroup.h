#pragma once

#include "src/game/utility/DepthGroup.h"

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Aerivo::Utility {

// A depth group whose members keep their place on the screen when their depth changes: under a perspective
// camera a member moved nearer slides toward the screen centre, one moved farther away from it.
class PerspectiveDepthGroup : public DepthGroup {
public:
    virtual Engine::Camera* Camera() const { return m_Camera.Get(); }
    virtual void SetCamera(Engine::Camera* camera) { m_Camera = camera; }

    void SetElementDepth(IDepthGroupElement* element, float depth) override;

    // Puts the element, now at its new depth, back under the screen point where its former position was.
    void PreserveScreenPos(IDepthGroupElement* element, const Engine::Vector3& initialWorldPosition);
    Engine::Vector3 WorldToScreenPoint(const Engine::Vector3& worldPosition) const;
    // The world point under the screen point at world depth z.
    Engine::Vector3 ScreenToWorldPoint(const Engine::Vector3& screenPoint, float z) const;

private:
    ENGINE_TYPE_ACCESS(PerspectiveDepthGroup);

    Engine::Ref<Engine::Camera> m_Camera;
};

} // namespace Aerivo::Utility
