/*
 * Builds a strip of quads from upper and lower point pairs and cuts it into several meshes by
 * vertex count. Pairs go to Add in order along the strip, and each cut turns the gathered arrays
 * into a mesh through Make. Finish has to come last, as it makes the remaining mesh and hands over
 * the whole list.
 */
#include "src/game/terrain/GeneratedMeshStrip.h"

#include "src/game/terrain/TileCurve.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace Aerivo::Terrain {

std::vector<GeneratedMeshStrip::Sample> GeneratedMeshStrip::Samples(TileCurve* curve, float resolution,
                                                                    Engine::Vector2 range) {
    std::vector<Sample> samples;
    TileCurvePointsEnumerator points = curve->GetPointsEnumerator(resolution, range);
    // Positions are spread over the range the enumerator reports: from 2 to 6 with five points,
    // index 1 lies at 3.
    const Engine::Vector2 used = points.Range();
    const int n = points.Count();
    while (points.MoveNext()) {
        const int i = points.Index();
        // One point has no spacing: it lies at the range start (i / (n - 1) would not be a number).
        const float along = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        samples.push_back({i, used.x + (used.y - used.x) * along, points.Current()});
    }
    return samples;
}

int GeneratedMeshStrip::VertexLimit(int maxVerts) {
    return std::max(maxVerts, 4);
}

// A limit of 10 cuts at 8 vertices, which is four pairs. The floor of 4 is two pairs, the least
// that forms a quad.
int GeneratedMeshStrip::CutCount(int maxVerts) {
    return std::max(VertexLimit(maxVerts) - 2, 4);
}

// s is the vertex count including the newest pair: with 4, the indices are 0, 2, 3 and 3, 1, 0.
void GeneratedMeshStrip::AddQuad(std::vector<int>& triangles, int s) {
    // upper-previous, upper-current, lower-current; lower-current, lower-previous, upper-previous
    for (int index : {s - 4, s - 2, s - 1, s - 1, s - 3, s - 4})
        triangles.push_back(index);
}

std::string GeneratedMeshStrip::Name(const std::string& prefix, int first, int last) {
    return Engine::Format("{0}-{1:D4}-{2:D4}", prefix, first, last);
}

// Adds only what is absent, so components already on the object stay and repeated calls change
// nothing.
void GeneratedMeshStrip::EnsureMeshComponents(Engine::GameObject* object) {
    if (!object->GetComponent<Engine::MeshFilter>()) object->AddComponent<Engine::MeshFilter>();
    if (!object->GetComponent<Engine::MeshRenderer>()) object->AddComponent<Engine::MeshRenderer>();
}

GeneratedMeshStrip::GeneratedMeshStrip(std::string prefix, int maxVerts, bool useColours)
    : m_Prefix(std::move(prefix)), m_CutCount(CutCount(maxVerts)), m_UseColours(useColours) {}

void GeneratedMeshStrip::Add(int index, Engine::Vector3 upper, Engine::Vector3 lower, Engine::Color32 colour,
                             bool fill) {
    if (m_Vertices.empty()) m_First = index;
    m_Last = index;
    m_Vertices.push_back(upper);
    m_Vertices.push_back(lower);
    if (m_UseColours) {
        m_Colours.push_back(colour);
        m_Colours.push_back(colour);
    }
    const int count = static_cast<int>(m_Vertices.size());
    // Without fill the pair is still stored but not joined to the one before, which leaves a gap
    // in the strip.
    if (count >= 4 && fill) AddQuad(m_Triangles, count);
    if (count < m_CutCount) return;
    Make(index);
    // The next mesh starts with this pair again, so the two share their edge.
    m_Vertices = {upper, lower};
    if (m_UseColours) m_Colours = {colour, colour};
    // With a cut at 8 vertices and indices from 0, the first mesh spans 0 to 3 and the next starts
    // at 3.
    m_First = index;
}

void GeneratedMeshStrip::Make(int last) {
    if (m_UseColours)
        m_Meshes.push_back(TileCurve::MakeMesh(m_Vertices, m_Triangles, Name(m_Prefix, m_First, last), m_Colours));
    else
        m_Meshes.push_back(TileCurve::MakeMesh(m_Vertices, m_Triangles, Name(m_Prefix, m_First, last)));
    // Only the triangles are cleared here; the caller restarts or empties the vertices and
    // colours.
    m_Triangles.clear();
}

std::vector<Engine::Asset<Engine::Mesh>> GeneratedMeshStrip::Finish() {
    // Right after a cut only the shared pair is left, without triangles, so no extra mesh is made
    // from it.
    if (!m_Triangles.empty()) Make(m_Last);
    // With no vertices left, the next Add records a new first index.
    m_Vertices.clear();
    m_Colours.clear();
    return std::move(m_Meshes);
}

} // namespace Aerivo::Terrain
