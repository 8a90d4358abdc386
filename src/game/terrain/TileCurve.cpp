/*
 * Evaluates the ground profile of a tile and turns generated meshes into scene objects. A point
 * starts as the curve's own baseline between the two anchors; when a master curve is set, the
 * straight rise of that baseline is swapped for the master's. Normals, bounds and the points
 * enumerator build on these evaluations. The static mesh helpers work apart from any curve: they
 * create meshes and bake a generator's result onto its object and children.
 */
#include "src/game/terrain/TileCurve.h"

#include "src/game/terrain/IGeneratedMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Terrain::TileCurve, "Aerivo.Terrain.TileCurve") {
    type.Base<Engine::Behaviour>()
        .Field("m_AnchorA", &Self::m_AnchorA)
        .Field("m_AnchorB", &Self::m_AnchorB)
        .Field("m_Curve", &Self::m_Curve)
        .Field("m_MasterTileCurve", &Self::m_MasterTileCurve)
        .Method("Reset", &Self::Reset);
}

namespace Aerivo::Terrain {

namespace {

const Engine::AnimationCurve& DefaultCurve() {
    static const Engine::AnimationCurve curve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    return curve;
}

} // namespace

TileCurve::TileCurve() : m_Curve(DefaultCurve()) {}

void TileCurve::Reset() {
    // A freshly constructed curve supplies the anchors, so their defaults are written down in one
    // place only. The master curve is not touched by the reset.
    const TileCurve initial;
    m_AnchorA = initial.m_AnchorA;
    m_AnchorB = initial.m_AnchorB;
    m_Curve = DefaultCurve();
}

float TileCurve::Distance() const {
    return Engine::Vector2::Distance(m_AnchorA, m_AnchorB);
}

Engine::Transform* TileCurve::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

const Engine::AnimationCurve& TileCurve::EffectiveCurve() const {
    // A curve with no span of keys (none or one) reads as the default profile rather than as flat ground.
    return m_Curve.Length() <= 1 ? DefaultCurve() : m_Curve;
}

TileCurvePointsEnumerator TileCurve::GetPointsEnumerator(float resolution) {
    return GetPointsEnumerator(resolution, {0.0f, 1.0f});
}

TileCurvePointsEnumerator TileCurve::GetPointsEnumerator(float resolution, Engine::Vector2 range) {
    return TileCurvePointsEnumerator(this, resolution, range);
}

// t is first mapped onto the time span of the keys, so a curve keyed from 0 to 2 is read at 1 for
// t = 0.5. With the default anchors and profile, t = 0.5 gives x = 0 and y = 0.5. The height is
// not clamped, so curve values outside 0 to 1 rise above or fall below the anchors.
Engine::Vector2 TileCurve::BaselineAt(float t) {
    const Engine::AnimationCurve& curve = EffectiveCurve();
    // EffectiveCurve returns a curve with at least two keys, which makes both the first and the
    // last index valid.
    const float first = curve[0].time;
    const float last = curve[curve.Length() - 1].time;
    const float keyTime = Engine::Mathf::Lerp(first, last, t);
    const float x = Engine::Mathf::Lerp(m_AnchorA.x, m_AnchorB.x, t);
    const float y = m_AnchorA.y + (m_AnchorB.y - m_AnchorA.y) * curve.Evaluate(keyTime);
    return {x, y};
}

Engine::Vector2 TileCurve::PointAt(float t) {
    std::vector<const TileCurve*> chain;
    return PointAtFollowing(t, chain);
}

// Takes the curve's own straight rise out of the point and puts the line between the master's ends
// in. For example, a baseline rising from 0 to 1 with height 0.7 at t = 0.5, under a master ending
// at 4 and 6, gives 0.7 - 0.5 + 5 = 5.2. The bumps of the profile survive while its slope follows
// the master.
Engine::Vector2 TileCurve::PointAtFollowing(float t, std::vector<const TileCurve*>& chain) {
    Engine::Vector2 point = BaselineAt(t);
    TileCurve* master = m_MasterTileCurve.Get();
    // A curve met again along the chain of masters counts as without master, so a loop of masters ends.
    if (!master || std::find(chain.begin(), chain.end(), this) != chain.end()) return point;
    // The chain holds just the curves on the current path of masters. It is popped again after
    // both master calls, so the two see the same chain and the caller gets its own back unchanged.
    chain.push_back(this);
    const float ownRise = BaselineAt(1.0f).y - BaselineAt(0.0f).y;
    const float masterStart = master->PointAtFollowing(0.0f, chain).y;
    const float masterEnd = master->PointAtFollowing(1.0f, chain).y;
    chain.pop_back();
    point.y = point.y - ownRise * t + Engine::Mathf::Lerp(masterStart, masterEnd, t);
    return point;
}

Engine::Vector2 TileCurve::NormalAt(float t) {
    const Engine::Vector2 d = (PointAt(t + 0.01f) - PointAt(t - 0.01f)).Normalized();
    // A quarter turn anticlockwise: the direction (1, 0) of flat ground gives the normal (0, 1).
    return {-d.y, d.x};
}

// The slope is measured between points 0.01 to either side of t. At t = 0 or 1 one of them is
// clamped to the end, so the difference becomes one-sided.
Engine::Vector2 TileCurve::BaselineNormalAt(float t) {
    const Engine::Vector2 d = (BaselineAt(t + 0.01f) - BaselineAt(t - 0.01f)).Normalized();
    return {-d.y, d.x};
}

Engine::Bounds TileCurve::CalculateBounds(float resolution) {
    Engine::Transform* transform = Transform();
    const float z = transform->Position().z;
    TileCurvePointsEnumerator points = GetPointsEnumerator(resolution);
    bool any = false;
    Engine::Bounds bounds(transform->Position(), Engine::Vector3());
    while (points.MoveNext()) {
        const Engine::Vector2 local = points.Current();
        Engine::Vector3 world = transform->TransformPoint({local.x, local.y, 0.0f});
        world.z = z;
        if (any) {
            bounds.Encapsulate(world);
        } else {
            // The first point replaces the starting box instead of growing it, otherwise the
            // object's own position would be counted as part of the ground.
            bounds = Engine::Bounds(world, Engine::Vector3());
            any = true;
        }
    }
    return bounds;
}

Engine::Asset<Engine::Mesh> TileCurve::MakeMesh(std::vector<Engine::Vector3> vertices, std::vector<int> triangles,
                                                const std::string& name) {
    Engine::Asset<Engine::Mesh> mesh = Engine::Mesh::Create(std::move(vertices), std::move(triangles));
    mesh->SetName(name);
    mesh->RecalculateBounds();
    return mesh;
}

Engine::Asset<Engine::Mesh> TileCurve::MakeMesh(std::vector<Engine::Vector3> vertices, std::vector<int> triangles,
                                                const std::string& name, Engine::Color32 colour) {
    // The colour list is sized here, before the vertices are moved away in the next call.
    const std::vector<Engine::Color32> colours(vertices.size(), colour);
    return MakeMesh(std::move(vertices), std::move(triangles), name, colours);
}

Engine::Asset<Engine::Mesh> TileCurve::MakeMesh(std::vector<Engine::Vector3> vertices, std::vector<int> triangles,
                                                const std::string& name, const std::vector<Engine::Color32>& colours) {
    // The count must be read before the move, after which the vector can no longer be relied on
    // for its size.
    const size_t count = vertices.size();
    Engine::Asset<Engine::Mesh> mesh = MakeMesh(std::move(vertices), std::move(triangles), name);
    if (colours.size() == count) mesh->SetColors(colours);
    return mesh;
}

// Removes the result of the previous bake, asks the generator for new meshes and spreads them out:
// the first goes on the object's own filter, the others on new children. Three meshes therefore
// make two children.
std::vector<Engine::Asset<Engine::Mesh>> TileCurve::RegenerateMeshes(IGeneratedMesh* generator, int maxVerts) {
    Engine::Component* owner = generator->Component();
    Engine::GameObject* object = owner->GetGameObject();
    if (generator->IgnoreMeshGeneration()) {
        Engine::Log::InfoFormat(
            "{0} is ignoring mesh generation.  If you want to change that, uncheck Ignore Generation", object->Name());
        return {};
    }
    Engine::Transform* transform = object->GetTransform();
    // The loop runs backwards because destroying a child immediately shifts the indices of those
    // behind it. The name test is a plain prefix match, so a hand-made child whose name begins
    // with "Generated" is removed as well.
    for (int i = transform->ChildCount() - 1; i >= 0; --i) {
        Engine::Transform* child = transform->GetChild(i);
        if (child->GetGameObject()->Name().rfind("Generated", 0) == 0)
            Engine::Object::DestroyImmediate(child->GetGameObject());
    }
    std::vector<Engine::Asset<Engine::Mesh>> meshes = generator->GenerateMeshes(maxVerts);
    auto* filter = object->GetComponent<Engine::MeshFilter>();
    // Cleared first so that a generator returning no meshes does not leave the old one on display.
    if (filter) filter->SetSharedMesh(nullptr);
    auto* renderer = object->GetComponent<Engine::MeshRenderer>();
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (i == 0) {
            if (filter) filter->SetSharedMesh(meshes[i]);
            continue;
        }
        Engine::GameObject* child = Engine::GameObject::Create("Generated-" + (meshes[i] ? meshes[i]->Name() : ""));
        child->GetTransform()->SetParent(transform, false);
        child->AddComponent<Engine::MeshFilter>()->SetSharedMesh(meshes[i]);
        // The children share the object's material; when the object has no renderer they get none
        // either.
        if (renderer) child->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(renderer->SharedMaterial());
    }
    return meshes;
}

} // namespace Aerivo::Terrain
