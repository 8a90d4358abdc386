#pragma once

#include "src/game/terrain/TileCurvePointsEnumerator.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include <string>
#include <vector>

namespace Engine {
class Mesh;
class Transform;
} // namespace Engine

namespace Aerivo::Terrain {

class IGeneratedMesh;

// The ground profile of a tile: a line from anchor A (t = 0) to anchor B (t = 1) in the object's own frame whose
// height between them follows a keyed curve (its value 0 is A's height, 1 B's). A curve may follow a master
// curve, taking its end heights. Points and normals are in the curve object's frame.
class TileCurve : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(TileCurve);

public:
    TileCurve();

    virtual TileCurvePointsEnumerator GetPointsEnumerator(float resolution);
    // Evenly spaced points over the part `range` (in t) of the curve, `resolution` points per unit of length.
    virtual TileCurvePointsEnumerator GetPointsEnumerator(float resolution, Engine::Vector2 range);
    // The point of the curve itself, t clamped to [0, 1].
    virtual Engine::Vector2 BaselineAt(float t);
    virtual Engine::Vector2 BaselineNormalAt(float t);
    // Unit normal from PointAt, pointing up for a curve running left to right.
    virtual Engine::Vector2 NormalAt(float t);
    // The baseline point, its rise replaced by the master's rise between the master's ends.
    virtual Engine::Vector2 PointAt(float t);
    // The enumerated points in world space, each at the z of the object; zero size at the object without points.
    virtual Engine::Bounds CalculateBounds(float resolution);

    Engine::Vector2 AnchorA() const { return m_AnchorA; }
    void SetAnchorA(Engine::Vector2 anchor) { m_AnchorA = anchor; }
    Engine::Vector2 AnchorB() const { return m_AnchorB; }
    void SetAnchorB(Engine::Vector2 anchor) { m_AnchorB = anchor; }
    const Engine::AnimationCurve& Curve() const { return m_Curve; }
    void SetCurve(Engine::AnimationCurve curve) { m_Curve = std::move(curve); }
    TileCurve* MasterTileCurve() const { return m_MasterTileCurve.Get(); }
    void SetMasterTileCurve(TileCurve* master) { m_MasterTileCurve = master; }
    // |AnchorB - AnchorA|.
    float Distance() const;
    Engine::Transform* Transform();

    // The editor's reset: anchors (-25, 0) and (25, 1), an ease-in-out curve from (0, 0) to (1, 1).
    void Reset();

    static Engine::Asset<Engine::Mesh> MakeMesh(std::vector<Engine::Vector3> vertices, std::vector<int> triangles,
                                                const std::string& name);
    static Engine::Asset<Engine::Mesh> MakeMesh(std::vector<Engine::Vector3> vertices, std::vector<int> triangles,
                                                const std::string& name, Engine::Color32 colour);
    // The colours apply only when there is exactly one per vertex.
    static Engine::Asset<Engine::Mesh> MakeMesh(std::vector<Engine::Vector3> vertices, std::vector<int> triangles,
                                                const std::string& name, const std::vector<Engine::Color32>& colours);
    // The editor's bake of a generator's meshes onto its object and "Generated-<mesh>" children; none when the
    // generator ignores mesh generation.
    static std::vector<Engine::Asset<Engine::Mesh>> RegenerateMeshes(IGeneratedMesh* generator, int maxVerts);

private:
    Engine::Vector2 PointAtFollowing(float t, std::vector<const TileCurve*>& chain);
    float CurveValue(float keyTime) const;
    const Engine::AnimationCurve& EffectiveCurve() const;

    Engine::Vector2 m_AnchorA{-25.0f, 0.0f};
    Engine::Vector2 m_AnchorB{25.0f, 1.0f};
    Engine::AnimationCurve m_Curve;
    Engine::Ref<TileCurve> m_MasterTileCurve;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Terrain
