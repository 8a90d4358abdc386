/*
 * Samples a tile curve into the points of an edge collider. Start makes sure that the collider
 * component exists and samples the curve only when the collider holds too few points, so a baked
 * outline is kept as it is.
 */
#include "src/game/terrain/TileCollider.h"

#include "src/game/terrain/TileCurve.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/EdgeCollider2D.h"

ENGINE_TYPE(Aerivo::Terrain::TileCollider, "Aerivo.Terrain.TileCollider") {
    type.Base<Engine::Behaviour>().Field("m_Resolution", &Self::m_Resolution).Field("m_Range", &Self::m_Range);
}

namespace Aerivo::Terrain {

std::vector<Engine::Asset<Engine::Mesh>> TileCollider::GenerateMeshes(int) {
    return {};
}

std::vector<Engine::Asset<Engine::Mesh>> TileCollider::RegenerateMeshes() {
    auto* curve = GetComponentInParent<TileCurve>();
    auto* collider = GetComponent<Engine::EdgeCollider2D>();
    // Without a curve or a collider the method returns early and leaves existing points untouched.
    if (!curve || !collider) return {};
    std::vector<Engine::Vector2> points;
    TileCurvePointsEnumerator enumerator = curve->GetPointsEnumerator(m_Resolution, m_Range);
    while (enumerator.MoveNext())
        points.push_back(enumerator.Current());
    collider->SetPoints(std::move(points));
    return {};
}

void TileCollider::Start() {
    auto* collider = GetComponent<Engine::EdgeCollider2D>();
    // The component has to be added before RegenerateMeshes runs, since that method gives up when
    // it finds no collider.
    if (!collider) collider = GetGameObject()->AddComponent<Engine::EdgeCollider2D>();
    if (collider->PointCount() <= 2) {
        Engine::Log::Warning("Run-time creation of colliders in " + GetGameObject()->Name(), this);
        RegenerateMeshes();
    }
}

} // namespace Aerivo::Terrain
