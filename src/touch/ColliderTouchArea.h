#pragma once

#include "src/touch/TouchArea.h"

#include "engine/core/Ref.h"

#include <vector>

namespace Engine {
class Collider;
class Collider2D;
} // namespace Engine

namespace PelkTouch {

// A touch area whose hit must also land on one of the 3D or 2D colliders of its object and its active
// descendants. Disabled colliders count too: each is enabled for its test and put back as it was.
class ColliderTouchArea : public TouchArea {
public:
    // When set the collider lists are gathered again on every use; otherwise once.
    bool IsDirty() const { return m_IsDirty; }
    void SetIsDirty(bool dirty) { m_IsDirty = dirty; }
    const std::vector<Engine::Ref<Engine::Collider>>& Colliders();
    const std::vector<Engine::Ref<Engine::Collider2D>>& Colliders2D();

    bool HitTest(const Engine::Vector3& screenPoint) override;
    using TouchArea::HitTest;
    // The ray through the point against each 3D collider alone, up to twice the far clip distance.
    bool ColliderTest(const Engine::Vector3& screenPoint);
    // The point at depth 0 against each 2D collider.
    bool ColliderTest2D(const Engine::Vector3& screenPoint);

private:
    ENGINE_TYPE_ACCESS(ColliderTouchArea);

    bool m_IsDirty = false;
    bool m_HasColliders = false;
    bool m_HasColliders2D = false;
    std::vector<Engine::Ref<Engine::Collider>> m_Colliders;
    std::vector<Engine::Ref<Engine::Collider2D>> m_Colliders2D;
};

} // namespace PelkTouch
