/*
 * Turns a stretch of the parent tile curve into a filled strip of one colour. GenerateMeshes
 * settles the colour, samples the curve and gives GeneratedMeshStrip a pair per sample: the curve
 * point and a bottom point straight below it. It stores nothing on the component, so a bake reads
 * the current settings, depth and curve anew. RegenerateMeshes hands the component to TileCurve
 * instead.
 */
#include "src/game/terrain/Ground.h"

#include "src/game/terrain/BiomeSettings.h"
#include "src/game/terrain/GeneratedMeshStrip.h"
#include "src/game/terrain/TileCurve.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Terrain::Ground, "Aerivo.Terrain.Ground") {
    type.Base<Engine::Behaviour>()
        .Field("m_Resolution", &Self::m_Resolution)
        .Field("m_Range", &Self::m_Range)
        .Field("m_UseVertexColours", &Self::m_UseVertexColours)
        .Field("m_VertexColour", &Self::m_VertexColour)
        .Field("m_UseBiomeColour", &Self::m_UseBiomeColour)
        .Method("Reset", &Self::Reset);
}

namespace Aerivo::Terrain {

void Ground::Reset() {
    // The defaults come from a fresh Ground, so the header's initialisers are their one source; a
    // new setting must be copied here too.
    const Ground initial;
    m_Resolution = initial.m_Resolution;
    m_Range = initial.m_Range;
    m_UseVertexColours = initial.m_UseVertexColours;
    m_VertexColour = initial.m_VertexColour;
    m_UseBiomeColour = initial.m_UseBiomeColour;
    GeneratedMeshStrip::EnsureMeshComponents(GetGameObject());
}

void Ground::Validate() {
    // Equal ends other than zero, such as (0.5, 0.5), pass through unchanged.
    if (m_Range.x == 0.0f && m_Range.y == 0.0f) m_Range = {0.0f, 1.0f};
    if (m_Range.x > m_Range.y) std::swap(m_Range.x, m_Range.y);
}

bool Ground::DisableVertexColour(const Ground& ground) {
    return !ground.m_UseVertexColours || ground.m_UseBiomeColour != BiomeType::Unknown;
}

bool Ground::DisableBiomeColour(const Ground& ground) {
    return !ground.m_UseVertexColours;
}

std::vector<Engine::Asset<Engine::Mesh>> Ground::GenerateMeshes(int maxVerts) {
    auto* curve = GetComponentInParent<TileCurve>();
    if (!curve) return {};
    Engine::Color32 colour = m_VertexColour;
    if (m_UseVertexColours && m_UseBiomeColour != BiomeType::Unknown) {
        BiomeSettings* settings = BiomeSettings::Instance();
        // Without a settings asset or an entry for the biome, the plain vertex colour stays.
        if (BiomeConfig* config = settings ? settings->Get(m_UseBiomeColour) : nullptr) {
            // The object's z picks one gradient position for the whole strip: z 25 between 0 and
            // 50 gives 0.5.
            const float depth = Engine::Mathf::InverseLerp(MinGradientZ, MaxGradientZ, GetTransform()->Position().z);
            colour = Engine::Color32(config->Gradient.Evaluate(depth));
        }
    }
    const std::vector<GeneratedMeshStrip::Sample> samples = GeneratedMeshStrip::Samples(curve, m_Resolution, m_Range);
    const int n = static_cast<int>(samples.size());
    const float y0 = curve->PointAt(0.0f).y;
    const float y1 = curve->PointAt(1.0f).y;
    GeneratedMeshStrip strip(GetGameObject()->Name(), maxVerts, m_UseVertexColours);
    for (const GeneratedMeshStrip::Sample& sample : samples) {
        // With a single sample n - 1 is 0, so the division is skipped.
        const float along = n > 1 ? static_cast<float>(sample.index) / static_cast<float>(n - 1) : 0.0f;
        // The lower of the two floors wins. With curve ends at 10 and 20, halfway along gives 15 -
        // 40 = -25; a point at 12 gives only -8, so -25 is used, while a point at -10 gives -30
        // and pulls the bottom down to that.
        const float bottom = std::min(y0 + (y1 - y0) * along - 40.0f, sample.point.y - 20.0f);
        strip.Add(sample.index, {sample.point.x, sample.point.y, 0.0f}, {sample.point.x, bottom, 0.0f}, colour);
    }
    return strip.Finish();
}

std::vector<Engine::Asset<Engine::Mesh>> Ground::RegenerateMeshes() {
    return RegenerateMeshes(GeneratedMeshStrip::DefaultMaxVerts);
}

std::vector<Engine::Asset<Engine::Mesh>> Ground::RegenerateMeshes(int maxVerts) {
    return TileCurve::RegenerateMeshes(this, maxVerts);
}

} // namespace Aerivo::Terrain
