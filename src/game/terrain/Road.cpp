/*
 * Builds an unbroken strip centred on the parent tile curve. GenerateMeshes samples the curve over
 * the range, offsets each point by half the width to both sides along the normal, and lets
 * GeneratedMeshStrip join the pairs and cut the meshes. RegenerateMeshes passes the component to
 * TileCurve, with the default vertex limit when none is given.
 */
#include "src/game/terrain/Road.h"

#include "src/game/terrain/GeneratedMeshStrip.h"
#include "src/game/terrain/TileCurve.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::Road, "Aerivo.Terrain.Road") {
    type.Base<Engine::Behaviour>()
        .Field("m_Resolution", &Self::m_Resolution)
        .Field("m_Range", &Self::m_Range)
        .Field("m_UseVertexColours", &Self::m_UseVertexColours)
        .Field("m_VertexColour", &Self::m_VertexColour)
        .Field("m_Width", &Self::m_Width)
        .Method("Reset", &Self::Reset);
}

namespace Aerivo::Terrain {

void Road::Reset() {
    // A fresh Road supplies the header's defaults; a setting not copied here would survive a
    // reset.
    const Road initial;
    m_Resolution = initial.m_Resolution;
    m_Range = initial.m_Range;
    m_UseVertexColours = initial.m_UseVertexColours;
    m_VertexColour = initial.m_VertexColour;
    m_Width = initial.m_Width;
    GeneratedMeshStrip::EnsureMeshComponents(GetGameObject());
}

std::vector<Engine::Asset<Engine::Mesh>> Road::GenerateMeshes(int maxVerts) {
    auto* curve = GetComponentInParent<TileCurve>();
    if (!curve) return {};
    const std::vector<GeneratedMeshStrip::Sample> samples = GeneratedMeshStrip::Samples(curve, m_Resolution, m_Range);
    GeneratedMeshStrip strip(GetGameObject()->Name(), maxVerts, m_UseVertexColours);
    for (size_t i = 0; i < samples.size(); ++i) {
        const GeneratedMeshStrip::Sample& sample = samples[i];
        const bool end = i == 0 || i + 1 == samples.size();
        // The end pairs stand upright instead of following the curve, so another strip of the same
        // width that ends at the same point has exactly the same edge there.
        const Engine::Vector2 normal = end ? Engine::Vector2(0.0f, 1.0f) : curve->NormalAt(sample.t);
        // The default width of 0.3125 puts each edge 0.15625 from the curve for a normal of length
        // 1.
        const Engine::Vector2 half = normal * (m_Width / 2.0f);
        const Engine::Vector2 upper = sample.point + half, lower = sample.point - half;
        strip.Add(sample.index, {upper.x, upper.y, 0.0f}, {lower.x, lower.y, 0.0f}, m_VertexColour);
    }
    return strip.Finish();
}

std::vector<Engine::Asset<Engine::Mesh>> Road::RegenerateMeshes() {
    return RegenerateMeshes(GeneratedMeshStrip::DefaultMaxVerts);
}

std::vector<Engine::Asset<Engine::Mesh>> Road::RegenerateMeshes(int maxVerts) {
    return TileCurve::RegenerateMeshes(this, maxVerts);
}

} // namespace Aerivo::Terrain
