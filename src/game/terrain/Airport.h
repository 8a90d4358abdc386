#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Terrain {

// The airport building at the start of the runway, where the child picks a plane. The runway controller places
// it by its left and right ends, as it places runway pieces; the hangar, its door and carousel come with it later.
class Airport : public Engine::Behaviour {
public:
    // Its right end (position x + SizeX().y); setting it moves the airport so that the right end lies there.
    virtual float MaxX();
    virtual void SetMaxX(float x);
    // Its left end (position x + SizeX().x); setting it moves the airport so that the left end lies there.
    virtual float MinX();
    virtual void SetMinX(float x);
    // x: the offset of the left end from the position (negative); y: that of the right end.
    virtual Engine::Vector2 SizeX() const { return m_SizeX; }
    virtual void SetSizeX(const Engine::Vector2& size) { m_SizeX = size; }
    virtual Engine::Transform* Transform();

    // Where the chosen plane is spawned (the centre of the hangar's carousel); none until authored.
    virtual Engine::Transform* BasePlanePosition() const { return m_BasePlanePosition.Get(); }
    // The x distance from the base position to the loading point, on the side the plane faces.
    virtual float LoadingOffset() const { return m_LoadingOffset; }
    // Opens the hangar when the flying scene agrees to enter it. The hangar itself comes with it later.
    virtual void EnterHangar();

    // The authoring default: the x extent, in the airport's own space, of all its renderers, inactive ones
    // included (a renderer without size counts as its position; none at all: the airport's own position).
    virtual void Reset();

private:
    ENGINE_TYPE_ACCESS(Airport);

    Engine::Vector2 m_SizeX;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<Engine::Transform> m_BasePlanePosition;
    float m_LoadingOffset = 0.0f;
};

} // namespace Aerivo::Terrain
