#pragma once

#include "engine/core/Asset.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Mesh;
} // namespace Engine

namespace Aerivo::Terrain {

class TileCurve;

// The strip the terrain mesh generators share: a pair of vertices per curve point (the upper one first), joined
// into quads, cut into meshes named "<prefix>-<first point>-<last point>" at the vertex limit, consecutive meshes
// sharing their edge pair.
class GeneratedMeshStrip {
public:
    struct Sample {
        int index;
        float t;
        Engine::Vector2 point;
    };
    // The curve's points over the range at the resolution, with their curve parameters.
    static std::vector<Sample> Samples(TileCurve* curve, float resolution, Engine::Vector2 range);
    // A limit below 4 counts as 4.
    static int VertexLimit(int maxVerts);
    // The vertex count at which a strip is cut: limit - 2, but never before its first quad, so every mesh has
    // triangles.
    static int CutCount(int maxVerts);
    // The two triangles that join the last two pairs of a strip of `count` vertices.
    static void AddQuad(std::vector<int>& triangles, int count);
    static std::string Name(const std::string& prefix, int first, int last);
    // The editor's reset of a generator: a mesh filter and a mesh renderer on its object.
    static void EnsureMeshComponents(Engine::GameObject* object);
    // What a generator bakes when asked without a limit.
    static constexpr int DefaultMaxVerts = 60000;

    GeneratedMeshStrip(std::string prefix, int maxVerts, bool useColours);

    // Appends a point's pair; `fill` joins it to the previous pair with a quad.
    void Add(int index, Engine::Vector3 upper, Engine::Vector3 lower, Engine::Color32 colour, bool fill = true);
    // The strip's meshes, the remainder included when it has triangles.
    std::vector<Engine::Asset<Engine::Mesh>> Finish();

private:
    void Make(int last);

    std::string m_Prefix;
    int m_CutCount;
    bool m_UseColours;
    int m_First = 0;
    int m_Last = 0;
    std::vector<Engine::Vector3> m_Vertices;
    std::vector<int> m_Triangles;
    std::vector<Engine::Color32> m_Colours;
    std::vector<Engine::Asset<Engine::Mesh>> m_Meshes;
};

} // namespace Aerivo::Terrain
