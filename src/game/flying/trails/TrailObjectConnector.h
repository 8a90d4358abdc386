#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying::Trails {

// The stretchable bar between a chain link and the point it hangs from. Its scale child holds a shape of unit
// height centred on its origin; scaled and offset by the length it spans from the connector's pivot along the
// connector's local y axis.
class TrailObjectConnector : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> m_ScaleTransform;

    // The authored scale child, else the first child of the connector's transform (none without children).
    virtual Engine::Transform* ScaleTransform();
    virtual Engine::Transform* Transform();
    // 0 without a scale child.
    virtual float Length();
    virtual void SetLength(float length);
    virtual Engine::Vector2 Position();
    virtual void SetPosition(Engine::Vector2 position);
    // Degrees about z.
    virtual float Rotation();
    virtual void SetRotation(float degrees);
    // Puts the pivot at position and points the bar at otherPosition.
    virtual void ConnectUpdate(Engine::Vector3 position, Engine::Vector2 otherPosition);
    virtual void ResetToDefaults() {}

private:
    ENGINE_TYPE_ACCESS(TrailObjectConnector);

    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Flying::Trails
