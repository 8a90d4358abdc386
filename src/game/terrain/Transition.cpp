/*
 * Turns samples of the parent tile curve into the strips of a terrain transition. Each sample adds
 * a pair of vertices to every strip in use, and all strips share one triangle list, because their
 * pairs are laid out alike. When the vertex limit is reached, the strips are cut at the same
 * sample and go on in new meshes that begin with the last pair. Sampling, quad indices and mesh
 * creation are left to GeneratedMeshStrip and TileCurve.
 */
#include "src/game/terrain/Transition.h"

#include "src/game/terrain/GeneratedMeshStrip.h"
#include "src/game/terrain/TileCurve.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/math/Gradient.h"
#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Terrain::Transition, "Aerivo.Terrain.Transition") {
    type.Base<Engine::Behaviour>()
        .Field("m_Resolution", &Self::m_Resolution)
        .Field("m_Range", &Self::m_Range)
        .Field("m_UseVertexColours", &Self::m_UseVertexColours)
        .Field("m_Padding", &Self::m_Padding)
        .Field("m_ColourConfig", &Self::m_ColourConfig)
        .Field("m_OffsetZBelow", &Self::m_OffsetZBelow)
        .Field("m_OffsetZAbove", &Self::m_OffsetZAbove)
        .Field("m_CentralStripHeight", &Self::m_CentralStripHeight)
        .Method("Reset", &Self::Reset)
        .Method("MenuSwapColours", &Self::MenuSwapColours);
}

namespace Aerivo::Terrain {

namespace {

// One strip's vertices and colours; the triangles are shared by all three.
struct Band {
    const char* label;
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Color32> colours;

    // The upper vertex comes first in each pair. All strips must keep this order, since they are
    // drawn with the same triangle indices.
    void Add(Engine::Vector3 upper, Engine::Vector3 lower, Engine::Color32 colour, bool useColours) {
        vertices.push_back(upper);
        vertices.push_back(lower);
        if (!useColours) return;
        colours.push_back(colour);
        colours.push_back(colour);
    }
    // Keeps the last pair, the first of the next mesh.
    void KeepLastPair() {
        // Needs at least one pair: with an empty list, end() - 2 would lie before the start. The
        // colours are tested by size because they stay empty when vertex colours are off.
        vertices.erase(vertices.begin(), vertices.end() - 2);
        if (colours.size() > 2) colours.erase(colours.begin(), colours.end() - 2);
    }
};

} // namespace

void Transition::Reset() {
    const Transition initial;
    m_Resolution = initial.m_Resolution;
    m_Range = initial.m_Range;
    m_UseVertexColours = initial.m_UseVertexColours;
    m_Padding = initial.m_Padding;
    m_ColourConfig = {};
    GeneratedMeshStrip::EnsureMeshComponents(GetGameObject());
}

void Transition::Validate() {
    // The zero range is replaced before the order is checked. A range of (0.8, 0.2) becomes (0.2,
    // 0.8), while an equal pair such as (0.5, 0.5) stays.
    if (m_Range.x == 0.0f && m_Range.y == 0.0f) m_Range = {0.0f, 1.0f};
    if (m_Range.x > m_Range.y) std::swap(m_Range.x, m_Range.y);
}

void Transition::MenuSwapColours() {
    std::swap(m_ColourConfig.ColourBelow, m_ColourConfig.ColourAbove);
}

void Transition::SetGradient(Engine::Gradient& gradient, Engine::Color c0, Engine::Color c1) {
    gradient.SetKeys({{c0, 0.0f}, {c1, 1.0f}}, {{c0.a, 0.0f}, {c1.a, 1.0f}});
}

bool Transition::DisableVertexColour(const Transition& transition) {
    return !transition.m_UseVertexColours;
}

Engine::Color32 Transition::Colour(const PelkUtils::ParameterizedColor& colour, float t) const {
    return Engine::Color32(colour.GetColor(t));
}

std::vector<Engine::Asset<Engine::Mesh>> Transition::GenerateMeshes(int maxVerts) {
    auto* curve = GetComponentInParent<TileCurve>();
    if (!curve) return {};
    const float ymin = std::min(curve->AnchorA().y, curve->AnchorB().y);
    const float ymax = std::max(curve->AnchorA().y, curve->AnchorB().y);
    const float h = m_CentralStripHeight, zB = m_OffsetZBelow, zA = m_OffsetZAbove;
    // With no height and equal depths the strips above and below meet along the curve, and a
    // central strip would have no area.
    const bool central = h > 0.0f || zA != zB;
    const int cutCount = GeneratedMeshStrip::CutCount(maxVerts);
    const std::string name = GetGameObject()->Name();

    Band below{"below", {}, {}}, above{"above", {}, {}}, middle{"central", {}, {}};
    std::vector<int> triangles;
    std::vector<Engine::Asset<Engine::Mesh>> meshes;
    int first = 0;
    // Emits one mesh per strip for the samples from first to last, then empties the triangles, but
    // only after all strips have used them.
    auto make = [&](int last) {
        for (Band* band : {&below, &above, &middle}) {
            if (band == &middle && !central) continue;
            const std::string meshName = Engine::Format("{0}-{1}-{2:D4}-{3:D4}", name, band->label, first, last);
            meshes.push_back(m_UseVertexColours
                                 ? TileCurve::MakeMesh(band->vertices, triangles, meshName, band->colours)
                                 : TileCurve::MakeMesh(band->vertices, triangles, meshName));
        }
        triangles.clear();
    };

    const std::vector<GeneratedMeshStrip::Sample> samples = GeneratedMeshStrip::Samples(curve, m_Resolution, m_Range);
    for (const GeneratedMeshStrip::Sample& sample : samples) {
        const float x = sample.point.x, y = sample.point.y, t = sample.t;
        // The lower edge never rises above the curve. With anchors at y 2 and 5 and a Padding.x of
        // -3 the strip reaches down to -1; where the curve itself dips to -2, the strip shrinks to
        // nothing instead of turning over. The strip above mirrors this with max.
        below.Add({x, y, zB}, {x, std::min(ymin + m_Padding.x, y), zB}, Colour(ColourBelow(), t), m_UseVertexColours);
        above.Add({x, std::max(ymax + m_Padding.y, y + h), zA}, {x, y + h, zA}, Colour(ColourAbove(), t),
                  m_UseVertexColours);
        if (central) middle.Add({x, y + h, zA}, {x, y, zB}, Colour(ColourCentral(), t), m_UseVertexColours);
        const int count = static_cast<int>(below.vertices.size());
        // The first pair has nothing to join to; from the second pair on, each sample closes one
        // quad.
        if (count >= 4) GeneratedMeshStrip::AddQuad(triangles, count);
        if (count < cutCount) continue;
        make(sample.index);
        // The kept pair closes the gap between two meshes. With a cut count of 6 and samples 0 to
        // 4, the meshes span 0 to 2 and 2 to 4. The central strip is empty when unused and must be
        // passed over.
        for (Band* band : {&below, &above, &middle})
            if (!band->vertices.empty()) band->KeepLastPair();
        first = sample.index;
    }
    // Builds the remainder after the last cut. If the last sample caused a cut, no triangles are
    // left and nothing is added; the test also keeps back() away from an empty sample list.
    if (!triangles.empty()) make(samples.back().index);
    return meshes;
}

std::vector<Engine::Asset<Engine::Mesh>> Transition::RegenerateMeshes() {
    return RegenerateMeshes(GeneratedMeshStrip::DefaultMaxVerts);
}

std::vector<Engine::Asset<Engine::Mesh>> Transition::RegenerateMeshes(int maxVerts) {
    return TileCurve::RegenerateMeshes(this, maxVerts);
}

} // namespace Aerivo::Terrain
