/*
 * Builds a dashed strip by laying vertex pairs along the whole sampled curve and leaving out the
 * quads that fall in gaps. MakeMesh samples the curve once, derives the dash period from the
 * length of those samples, then walks them with a running distance that decides which pairs are
 * joined. GetLength and GetSpacing sample the curve again on each call, so they follow changes to
 * the curve, range or resolution.
 */
#include "src/game/terrain/Line.h"

#include "src/game/terrain/GeneratedMeshStrip.h"
#include "src/game/terrain/TileCurve.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

#include <cmath>
#include <limits>

ENGINE_TYPE(Aerivo::Terrain::Line, "Aerivo.Terrain.Line") {
    type.Base<Engine::Behaviour>()
        .Field("m_Resolution", &Self::m_Resolution)
        .Field("m_Range", &Self::m_Range)
        .Field("m_UseVertexColours", &Self::m_UseVertexColours)
        .Field("m_VertexColour", &Self::m_VertexColour)
        .Field("m_Width", &Self::m_Width)
        .Field("m_Spacing", &Self::m_Spacing)
        .Method("Reset", &Self::Reset);
}

namespace Aerivo::Terrain {

namespace {

// Sums straight chords, so the result depends on the resolution; no samples or a single one give
// 0.
float Length(const std::vector<GeneratedMeshStrip::Sample>& samples) {
    float length = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i)
        length += Engine::Vector2::Distance(samples[i - 1].point, samples[i].point);
    return length;
}

// Length 1.3 at spacing 0.5 holds floor(2.6) = 2 periods, so the period becomes 0.65: at least the
// spacing, and less than twice it. The test below is negated so that a NaN, which fails every
// comparison, also ends as infinity.
float Period(float length, float spacing) {
    const float periods = spacing > 0.0f ? std::floor(length / spacing) : 0.0f;
    // No whole period (or no length, or no spacing): one endless dash.
    if (!(periods >= 1.0f) || !std::isfinite(periods)) return std::numeric_limits<float>::infinity();
    return length / periods;
}

} // namespace

void Line::Reset() {
    // Copied from a fresh Line, so a setting added to the class needs a line here to be reset.
    const Line initial;
    m_Resolution = initial.m_Resolution;
    m_Range = initial.m_Range;
    m_UseVertexColours = initial.m_UseVertexColours;
    m_VertexColour = initial.m_VertexColour;
    m_Width = initial.m_Width;
    m_Spacing = initial.m_Spacing;
    GeneratedMeshStrip::EnsureMeshComponents(GetGameObject());
}

float Line::GetLength() {
    auto* curve = GetComponentInParent<TileCurve>();
    return curve ? Length(GeneratedMeshStrip::Samples(curve, m_Resolution, m_Range)) : 0.0f;
}

float Line::GetSpacing() {
    return Period(GetLength(), m_Spacing);
}

// The curve is used without a null check, so callers must look it up first, as GenerateMeshes
// does.
std::vector<Engine::Asset<Engine::Mesh>> Line::MakeMesh(TileCurve* curve, int maxVerts) {
    const std::vector<GeneratedMeshStrip::Sample> samples = GeneratedMeshStrip::Samples(curve, m_Resolution, m_Range);
    // Measured on the same samples the strip is built from, so the last sample falls at the end of
    // a whole period.
    const float period = Period(Length(samples), m_Spacing);
    const bool solid = !std::isfinite(period);
    GeneratedMeshStrip strip(GetGameObject()->Name(), maxVerts, m_UseVertexColours);
    float along = 0.0f;
    bool previousInDash = false;
    for (size_t i = 0; i < samples.size(); ++i) {
        const GeneratedMeshStrip::Sample& sample = samples[i];
        if (i > 0) along += Engine::Vector2::Distance(samples[i - 1].point, sample.point);
        // The first half of each period is dash. With period 0.65, a distance of 0.4 lies in the
        // gap, and 0.7 wraps to 0.05, in the next dash.
        const bool inDash = solid || std::fmod(along, period) < period / 2.0f;
        const bool end = i == 0 || i + 1 == samples.size();
        // Upright end normals give the first and last pairs one x each, so the strip ends in
        // vertical edges.
        const Engine::Vector2 normal = end ? Engine::Vector2(0.0f, 1.0f) : curve->NormalAt(sample.t);
        const Engine::Vector2 half = normal * (m_Width / 2.0f);
        const Engine::Vector2 upper = sample.point + half, lower = sample.point - half;
        // A quad needs both of its pairs inside a dash, so dash edges fall on sample points. Gap
        // pairs are still added, unjoined, and the first pair has nothing to join.
        strip.Add(sample.index, {upper.x, upper.y, 0.0f}, {lower.x, lower.y, 0.0f}, m_VertexColour,
                  inDash && previousInDash);
        previousInDash = inDash;
    }
    return strip.Finish();
}

std::vector<Engine::Asset<Engine::Mesh>> Line::GenerateMeshes(int maxVerts) {
    auto* curve = GetComponentInParent<TileCurve>();
    if (!curve) return {};
    return MakeMesh(curve, maxVerts);
}

std::vector<Engine::Asset<Engine::Mesh>> Line::RegenerateMeshes() {
    return RegenerateMeshes(GeneratedMeshStrip::DefaultMaxVerts);
}

std::vector<Engine::Asset<Engine::Mesh>> Line::RegenerateMeshes(int maxVerts) {
    return TileCurve::RegenerateMeshes(this, maxVerts);
}

} // namespace Aerivo::Terrain
