#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Terrain {

// One piece of runway on the ground. The runway controller lays pieces end to end by their left and right ends.
class Runway : public Engine::Behaviour {
public:
    // The box around the mesh renderers of the piece and its children.
    virtual Engine::Bounds Bounds();
    // Its right end (position x + SizeX().y); setting it moves the piece so that the right end lies there.
    virtual float MaxX();
    virtual void SetMaxX(float x);
    // Its left end (position x + SizeX().x); setting it moves the piece so that the left end lies there.
    virtual float MinX();
    virtual void SetMinX(float x);
    // x: the offset of the left end from the position (negative); y: that of the right end.
    virtual Engine::Vector2 SizeX() const { return m_SizeX; }
    virtual void SetSizeX(const Engine::Vector2& size) { m_SizeX = size; }
    virtual Engine::Transform* Transform();

    // The authoring default: (-e, +e), e being half the x size of Bounds.
    virtual void Reset();

    // Drops the piece 2 below where it stands and lets it rise back into place over the next frames.
    void SlideUp();

private:
    ENGINE_TYPE_ACCESS(Runway);

    Engine::Routine SlideUpRoutine();

    Engine::Vector2 m_SizeX;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Terrain
