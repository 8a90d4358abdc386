#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <limits>

namespace Aerivo::Utility {

// Pins its object to one world depth: when enabled and after every other per-frame update, its world z becomes
// Depth (x and y kept).
class KeepTransformAtDepth : public Engine::Behaviour {
public:
    float Depth() const { return m_Depth; }
    // Puts the object at Depth now.
    void UpdateDepth();
    Engine::Transform* Transform();

    // After every other late update.
    int ExecutionOrder() const override { return std::numeric_limits<int>::max(); }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    ENGINE_TYPE_ACCESS(KeepTransformAtDepth);

    float m_Depth = 0.0f;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Utility
