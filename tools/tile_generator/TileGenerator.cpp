// Writes the demo's terrain into the game's resources: tile templates with their ground curves, biome spans,
// baked ground collider and ground strips, one tile set per biome, the runway pieces and the airport with its
// hangar (door, interior, choose button, sounds, display models and their set) with the airport settings that name
// them, and the biome settings.
// Usage: tile_generator <asset root>           writes the files below <root>/Aerivo/_Resources_/
//        tile_generator --check <asset root>   exits 1 when a file there differs from what it would write
// Everything comes from the tables below, so every run writes the same bytes.

#include "src/game/terrain/Ground.h"
#include "src/game/terrain/Line.h"
#include "src/game/terrain/Road.h"
#include "src/game/terrain/TileCurve.h"
#include "src/game/terrain/Transition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Mesh.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* ResourcesFolder = "Aerivo/_Resources_";
// Tiles are 24 units wide; their ground runs from y 0 at both ends over a hill (or a dip) of the tile's height.
constexpr float HalfWidth = 12.0f;
constexpr float StripBottom = -8.0f;
// Samples per unit of curve length of the ground strips and of the baked ground collider.
constexpr float StripResolution = 1.0f;
constexpr float ColliderResolution = 0.5f;

enum Biome { Unknown, Forest, Ocean, Beach, City, Hills, Mountain, Arctic };
const char* const BiomeNames[] = {"Unknown", "Forest", "Ocean", "Beach", "City", "Hills", "Mountain", "Arctic"};

struct Rgb {
    int r, g, b;
};

std::string Hex(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

// A gradient key's colour is written as [r, g, b] in 0..1, the form the gradient reader takes.
Json Floats(Rgb c) {
    auto f = [](int v) { return std::round(v / 255.0 * 1000.0) / 1000.0; };
    return Json::array({f(c.r), f(c.g), f(c.b)});
}

Rgb Shade(Rgb c, float f) {
    auto s = [f](int v) { return static_cast<int>(std::lround(std::fmin(255.0f, v * f))); };
    return {s(c.r), s(c.g), s(c.b)};
}

// The ground colour of each biome, also the biome settings' foreground colour.
const Rgb BiomeColours[] = {{150, 150, 150}, {88, 170, 72},  {64, 140, 214},  {236, 214, 150},
                            {150, 156, 168}, {120, 196, 96}, {140, 128, 120}, {230, 240, 250}};

struct Span {
    Biome biome;
    float x; // local x where it begins
};

struct TileSpec {
    const char* name;
    Biome left, right;
    float height;     // of the hill (negative: a dip) at the middle
    bool plateau;     // a flat top or bottom between t 0.25 and 0.75 instead of a round hill
    float backHeight; // of the hazy hills behind
    std::vector<Span> spans;
};

const std::vector<TileSpec> Tiles = {
    {"ForestMeadow", Forest, Forest, 0.8f, false, 2.5f, {}},
    {"ForestGrove", Forest, Hills, 1.4f, false, 3.0f, {{Hills, 6.0f}}},
    {"OceanBay", Ocean, Ocean, -1.6f, true, 0.6f, {}},
    {"BeachShore", Beach, Ocean, -0.8f, false, 1.2f, {{Ocean, 4.0f}}},
    {"CityBlocks", City, City, 0.3f, true, 3.5f, {}},
    {"CityPark", City, City, 0.6f, false, 3.0f, {}},
    {"HillsRolling", Hills, Hills, 2.0f, false, 3.5f, {}},
    {"MountainPeak", Mountain, Mountain, 3.5f, false, 4.5f, {}},
};

// The sky tints that tiles carry: the sky (and the tinted props) turn toward the colour as the camera comes near.
struct SkyTint {
    const char* tile;
    const char* name;
    float y; // above the tile's origin
    std::vector<float> colour;
    float absoluteRadius, gradientRadius;
};

const std::vector<SkyTint> SkyTints = {
    {"BeachShore", "Sunset Glow", 4, {1.0f, 0.62f, 0.4f, 1.0f}, 4, 12},
    {"CityBlocks", "Dusk", 5, {0.45f, 0.4f, 0.66f, 1.0f}, 3, 12},
};

struct SetEntry {
    const char* tile;
    int weight;
    int maximum; // -1: unlimited
    bool byResource;
};

struct SetSpec {
    Biome biome;
    std::vector<SetEntry> entries;
};

const std::vector<SetSpec> Sets = {
    {Forest, {{"ForestMeadow", 100, -1, false}, {"ForestGrove", 60, -1, true}}},
    {Ocean, {{"OceanBay", 100, -1, false}}},
    {Beach, {{"BeachShore", 100, -1, false}}},
    {City, {{"CityBlocks", 100, -1, false}, {"CityPark", 50, 2, false}}},
    {Hills, {{"HillsRolling", 100, -1, false}, {"ForestMeadow", 20, -1, false}}},
    {Mountain, {{"MountainPeak", 100, -1, false}, {"HillsRolling", 40, 1, false}}},
};

// Runway pieces are 6 long, standing on the ground level: a light rim, the tarmac and three dashes. The airport
// settings of a look name its piece and the airport; biomes without a look take the runway controller's default.
constexpr float RunwayHalfLength = 3.0f;

struct RunwayLook {
    const char* name;
    Rgb tarmac, rim;
    std::vector<Biome> biomes;
};

const std::vector<RunwayLook> RunwayLooks = {
    {"Default", {92, 96, 104}, {170, 170, 170}, {}},
    {"Forest", {96, 102, 96}, {88, 170, 72}, {Forest}},
    {"Beach", {112, 106, 98}, {236, 214, 150}, {Beach}},
    {"City", {78, 82, 92}, {150, 156, 168}, {City}},
};

// Axis-aligned rectangles, each drawn over the ones before it.
struct Rect {
    float x0, y0, x1, y1;
    Rgb colour;
};

// The hangar's display models, one per plane type that has a flying model (Planes/), in its colours, facing right
// and standing on their gear. The first is held by the display set directly, the others by resource reference.
struct DisplayPlane {
    const char* name;
    const char* planeType;
    std::vector<Rect> body;                    // the first rectangle's colour also colours the nose
    std::vector<std::pair<float, float>> nose; // drawn under the body
    std::vector<float> gearX;                  // landing-gear parts below the body, at depth 0.05
};

const std::vector<DisplayPlane> DisplayPlanes = {
    {"TinyJet",
     "TinyJet",
     {{-0.6f, 0.28f, 0.45f, 0.62f, {242, 77, 64}},
      {-0.15f, 0.4f, 0.2f, 0.5f, {242, 204, 51}},
      {-0.72f, 0.45f, -0.52f, 0.85f, {242, 204, 51}},
      {0.22f, 0.5f, 0.36f, 0.58f, {153, 217, 255}}},
     {{0.45f, 0.28f}, {0.58f, 0.4f}, {0.58f, 0.5f}, {0.45f, 0.62f}},
     {-0.35f, 0.3f}},
    {"Cargo",
     "Cargo",
     {{-0.7f, 0.28f, 0.55f, 0.66f, {77, 140, 230}},
      {-0.7f, 0.4f, 0.55f, 0.46f, {230, 230, 242}},
      {-0.72f, 0.6f, -0.5f, 1.0f, {230, 230, 242}},
      {-0.2f, 0.3f, 0.15f, 0.38f, {242, 242, 153}}},
     {{0.55f, 0.28f}, {0.72f, 0.42f}, {0.72f, 0.5f}, {0.55f, 0.66f}},
     {-0.4f, 0.05f, 0.4f}},
};

// Mesh ids of the hangar's meshes in the runway mesh file, after the runway looks and the airport.
enum HangarMeshIndex { InteriorMesh = 0, DoorMesh = 1, GearMesh = 2, DisplayMesh = 3 };

// The hangar's sounds, by the names the airport and its carousel play.
const std::vector<std::pair<const char*, const char*>> HangarSounds = {{"Open", "hangar_open"},
                                                                       {"Loop", "carousel_loop"},
                                                                       {"Selected", "carousel_selected"},
                                                                       {"Release", "carousel_release"}};

// Fixed guids, one family per kind of file.
std::string Guid(int family, int index) {
    char text[33];
    std::snprintf(text, sizeof text, "7e11e5a0%04x4c0d9a1b%012x", family, index);
    return text;
}
enum Family {
    TemplateGuid = 1,
    SetGuid = 2,
    MeshGuid = 3,
    SettingsGuid = 4,
    ReferenceGuid = 5,
    RunwayTemplateGuid = 6,
    AirportSettingsGuid = 7,
    HangarTemplateGuid = 8,
    HangarSoundGuid = 9, // the hangar's sounds, copied from the sound tool into Audio/ with these guids
    HangarSettingsGuid = 10,
    StarMaterialGuid = 11,
};

int TileIndex(const std::string& name) {
    for (size_t i = 0; i < Tiles.size(); ++i)
        if (name == Tiles[i].name) return static_cast<int>(i);
    std::fprintf(stderr, "tile_generator: no tile %s\n", name.c_str());
    std::exit(2);
}

// The keys of a ground profile that starts and ends at A's height and reaches B's height in between.
Engine::AnimationCurve Profile(bool plateau) {
    if (plateau) return Engine::AnimationCurve({{0, 0, 0, 0}, {0.25f, 1, 0, 0}, {0.75f, 1, 0, 0}, {1, 0, 0, 0}});
    return Engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
}

Json CurveJson(const Engine::AnimationCurve& curve) {
    Json keys = Json::array();
    for (const auto& key : curve.Keys())
        keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
    return {{"keys", keys}};
}

// The curve's points as the game samples them (no master): x along A to B, y from A's height by the profile.
std::vector<std::pair<float, float>> Sample(float height, const Engine::AnimationCurve& profile, float resolution) {
    const float length = std::sqrt(4 * HalfWidth * HalfWidth + height * height);
    const int count = static_cast<int>(std::ceil(static_cast<double>(length) * resolution));
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / (count - 1) : 0.0f;
        points.push_back({-HalfWidth + 2 * HalfWidth * t, height * profile.Evaluate(t)});
    }
    return points;
}

// A strip from the curve down to the bottom, lighter at the top.
Json StripMesh(int id, const std::string& name, float height, const Engine::AnimationCurve& profile, Rgb colour,
               float lift) {
    Json vertices = Json::array(), triangles = Json::array(), colors = Json::array();
    const auto points = Sample(height, profile, StripResolution);
    for (size_t i = 0; i < points.size(); ++i) {
        vertices.push_back({points[i].first, points[i].second + lift});
        vertices.push_back({points[i].first, StripBottom});
        colors.push_back(Hex(Shade(colour, 1.1f)));
        colors.push_back(Hex(Shade(colour, 0.7f)));
        if (i == 0) continue;
        const int a = static_cast<int>(2 * (i - 1)), b = a + 1, c = a + 2, d = a + 3;
        for (int v : {a, b, c, c, b, d})
            triangles.push_back(v);
    }
    return {{"id", id}, {"name", name}, {"vertices", vertices}, {"triangles", triangles}, {"colors", colors}};
}

Json Component(const char* type, int id, Json fields) {
    Json component = {{"type", type}, {"id", id}};
    if (!fields.empty()) component["fields"] = std::move(fields);
    return component;
}

Json MeshComponents(int& nextId, int meshIndex, int sortingOrder) {
    return Json::array(
        {Component("Engine.MeshFilter", nextId++, {{"m_SharedMesh", {{"guid", Guid(MeshGuid, 0)}, {"id", meshIndex}}}}),
         Component("Engine.MeshRenderer", nextId++, {{"m_SortingOrder", sortingOrder}})});
}

// The spawn set of the props of a biome (the hand-authored sets in Aerivo/_Resources_/Props/).
const char* PropSetGuid(Biome biome) {
    switch (biome) {
        case Ocean:
        case Beach:
            return "41a0000000000000000000000000a011";
        case City:
            return "41a0000000000000000000000000a012";
        case Mountain:
        case Arctic:
            return "41a0000000000000000000000000a013";
        default:
            return "41a0000000000000000000000000a010";
    }
}

// The props of a tile: a packed row along the ground, filled at once, standing just behind the plane's path so that
// it never hides a plane on the ground; a few scattered in front of it, set deep into the ground band below that
// path; and small ones at points of a box near the tile's left end, both spread over frames.
Json PropSpawners(int& id, Biome biome, bool onCurve) {
    const Json set = {{"guid", PropSetGuid(biome)}};
    auto object = [&id](const char* name, const char* type, Json fields) {
        const int objectId = id++;
        return Json{{"id", objectId}, {"name", name}, {"components", Json::array({Component(type, id++, fields)})}};
    };
    if (!onCurve)
        return Json::array({object("Ground Props", "Aerivo.Terrain.TileGroundSpawner",
                                   {{"m_Spawnables", set},
                                    {"m_TileSpawnerPriority", "Low"},
                                    {"m_SpawnBounds", {{"center", {-8.5, 0.05, -0.3}}, {"size", {5, 0.1, 0.05}}}},
                                    {"m_SpawnCountMin", 1},
                                    {"m_SpawnCountMax", 3},
                                    {"m_SpawnScaleRange", {0.5, 0.7}}})});
    return Json::array({object("Packed Props", "Aerivo.Terrain.TileCurveSpawner",
                               {{"m_Spawnables", set},
                                {"m_TileSpawnerPriority", "Immediate"},
                                {"m_SpawnCountMin", 6},
                                {"m_SpawnCountMax", 12},
                                {"m_SpawnRangeX", {0.04, 0.96}},
                                {"m_PreventOverlapX", true},
                                {"m_Pack", true},
                                {"m_PackSpacing", 1.2},
                                {"m_SpawnOffsetRangeY", {-0.25, 0}},
                                {"m_SpawnOffsetRangeZ", {0.05, 0.1}}}),
                        object("Scattered Props", "Aerivo.Terrain.TileCurveSpawner",
                               {{"m_Spawnables", set},
                                {"m_TileSpawnerPriority", "Medium"},
                                {"m_SpawnCountMin", 2},
                                {"m_SpawnCountMax", 5},
                                {"m_SpawnRangeX", {0.05, 0.95}},
                                {"m_PreventOverlapX", true},
                                {"m_SpawnOffsetRangeY", {-1.4, -0.9}},
                                {"m_SpawnOffsetRangeZ", {-0.3, -0.15}},
                                {"m_SpawnScaleRange", {0.5, 0.7}}})});
}

// --- meshes baked by the game's generators ------------------------------------------------------------------------

constexpr int BakeMaxVerts = 60000;
// Baked meshes after the ground and background strips (ids 1 to 2 x tiles).
constexpr int FirstBakedMeshId = 100;

struct Baked {
    std::string object; // the child of the tile's Foreground that draws it (empty: the Foreground itself)
    int sortingOrder;
    std::vector<Json> meshes; // with their ids
};

Rgb Colour32Rgb(const Engine::Color32& c) {
    return {c.r, c.g, c.b};
}

Json MeshJson(int id, const Engine::Mesh& mesh) {
    Json vertices = Json::array(), triangles = Json::array(), colors = Json::array();
    // Rounded, so the files stay small and every platform writes the same text.
    auto round = [](float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0 + 0.0; };
    for (const Engine::Vector3& v : mesh.Vertices())
        vertices.push_back({round(v.x), round(v.y), round(v.z)});
    for (int index : mesh.Triangles())
        triangles.push_back(index);
    for (const Engine::Color& c : mesh.Colors())
        colors.push_back(Hex(Colour32Rgb(Engine::Color32(c))));
    Json json = {{"id", id}, {"name", mesh.Name()}, {"vertices", vertices}, {"triangles", triangles}};
    if (!colors.empty()) json["colors"] = colors;
    return json;
}

Engine::Color ToColor(Rgb c) {
    return Engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
}

// Runs the generators on the tile's ground curve: the filled ground, a road with its dashed middle line on the city
// tiles, and a band at each biome joint fading from the tile's biome into the next.
std::vector<Baked> BakeTile(int index, int& nextMeshId) {
    const TileSpec& tile = Tiles[static_cast<size_t>(index)];
    Engine::GameObject* front = Engine::GameObject::Create("Foreground");
    auto* curve = front->AddComponent<Aerivo::Terrain::TileCurve>();
    curve->SetAnchorA({-HalfWidth, 0});
    curve->SetAnchorB({HalfWidth, tile.height});
    curve->SetCurve(Profile(tile.plateau));
    auto child = [front](const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform()->SetParent(front->GetTransform(), false);
        return object;
    };
    auto collect = [&nextMeshId](const std::vector<Engine::Asset<Engine::Mesh>>& meshes) {
        std::vector<Json> json;
        for (const auto& mesh : meshes)
            json.push_back(MeshJson(nextMeshId++, *mesh));
        return json;
    };
    std::vector<Baked> baked;

    auto* ground = child(std::string(tile.name) + "Ground")->AddComponent<Aerivo::Terrain::Ground>();
    ground->SetResolution(StripResolution);
    ground->SetVertexColour(Engine::Color32(ToColor(BiomeColours[tile.left])));
    // The ground keeps the Foreground's mesh id.
    std::vector<Json> groundMeshes;
    for (const auto& mesh : ground->GenerateMeshes(BakeMaxVerts))
        groundMeshes.push_back(MeshJson(groundMeshes.empty() ? 2 * index + 1 : nextMeshId++, *mesh));
    baked.push_back({"", 2, groundMeshes});

    if (tile.left == City) {
        const std::string roadName = std::string(tile.name) + "Road";
        auto* road = child(roadName)->AddComponent<Aerivo::Terrain::Road>();
        road->SetResolution(2);
        road->SetVertexColour(Engine::Color32(96, 96, 104, 255));
        baked.push_back({roadName, 3, collect(road->GenerateMeshes(BakeMaxVerts))});
        const std::string lineName = std::string(tile.name) + "Line";
        auto* line = child(lineName)->AddComponent<Aerivo::Terrain::Line>();
        line->SetResolution(5);
        line->SetWidth(0.05f);
        line->SetSpacing(0.8f);
        line->SetVertexColour(Engine::Color32(250, 240, 200, 255));
        baked.push_back({lineName, 4, collect(line->GenerateMeshes(BakeMaxVerts))});
    }

    for (const Span& span : tile.spans) {
        const std::string bandName = std::string(tile.name) + BiomeNames[span.biome] + "Joint";
        auto* band = child(bandName)->AddComponent<Aerivo::Terrain::Transition>();
        const float t = (span.x + HalfWidth) / (2 * HalfWidth);
        band->SetRange({t - 0.05f, t + 0.05f});
        band->SetResolution(2);
        // Only the central strip shows: a thin band on the ground, the strips below and above it have no height.
        band->SetCentralStripHeight(0.12f);
        band->SetOffsetZBelow(-0.01f);
        band->SetOffsetZAbove(-0.01f);
        band->SetPadding({1000, -1000});
        PelkUtils::ParameterizedColor colour;
        Engine::Gradient gradient;
        Aerivo::Terrain::Transition::SetGradient(gradient, ToColor(Shade(BiomeColours[tile.left], 1.1f)),
                                                 ToColor(Shade(BiomeColours[span.biome], 1.1f)));
        colour.SetGradient(gradient);
        band->SetColourCentral(colour);
        baked.push_back({bandName, 3, collect(band->GenerateMeshes(BakeMaxVerts))});
    }
    Engine::Object::DestroyImmediate(front);
    return baked;
}

// Every tile's baked meshes, made once.
const std::vector<std::vector<Baked>>& BakedTiles() {
    static const std::vector<std::vector<Baked>> tiles = [] {
        std::vector<std::vector<Baked>> all;
        int nextMeshId = FirstBakedMeshId;
        for (size_t i = 0; i < Tiles.size(); ++i)
            all.push_back(BakeTile(static_cast<int>(i), nextMeshId));
        return all;
    }();
    return tiles;
}

// The stars high above every tile, in the last stretch below the world's ceiling (95) where the sky turns to night:
// the star fader shows them only there. They draw the effects' star (Effects.mesh, the first mesh) through
// Tiles/Stars.mat, whose alpha the fader animates.
constexpr const char* EffectMeshesGuid = "ae1193fa9b7bc848c8fb8a6b001e7912";
constexpr float StarPositions[][3] = {{-9, 82, 6}, {-4.5f, 90, 6}, {0.5f, 86, 6}, {5, 93, 6}, {9.5f, 84, 6}};

Json Stars(int& id) {
    const int groupId = id++;
    Json stars = Json::array();
    for (const auto& at : StarPositions) {
        const int starId = id++, transformId = id++;
        const int filterId = id++, rendererId = id++, componentId = id++;
        stars.push_back(
            {{"id", starId},
             {"name", "Star"},
             {"transform", {{"id", transformId}, {"position", {at[0], at[1], at[2]}}, {"scale", {0.5f, 0.5f, 1}}}},
             {"components", Json::array({Component("Engine.MeshFilter", filterId,
                                                   {{"m_SharedMesh", {{"guid", EffectMeshesGuid}, {"id", 1}}}}),
                                         Component("Engine.MeshRenderer", rendererId,
                                                   {{"m_SharedMaterial", {{"guid", Guid(StarMaterialGuid, 0)}}},
                                                    {"m_SortingOrder", -1}}),
                                         Component("Aerivo.Terrain.Star", componentId, {})})}});
    }
    return {{"id", groupId}, {"name", "Stars"}, {"children", stars}};
}

Json TileTemplate(int index) {
    const TileSpec& tile = Tiles[static_cast<size_t>(index)];
    int id = 1;
    const int rootId = id++, rootTransform = id++, tileId = id++;
    const int frontId = id++, frontTransform = id++, frontCurve = id++;
    Json front = {{"id", frontId},
                  {"name", "Foreground"},
                  {"transform", {{"id", frontTransform}}},
                  {"components", Json::array({Component("Aerivo.Terrain.TileCurve", frontCurve,
                                                        {{"m_AnchorA", {-HalfWidth, 0}},
                                                         {"m_AnchorB", {HalfWidth, tile.height}},
                                                         {"m_Curve", CurveJson(Profile(tile.plateau))}})})}};
    for (const Json& c : MeshComponents(id, 2 * index + 1, 2))
        front["components"].push_back(c);
    // The ground collider, baked from the curve as the tile collider would make it.
    Json colliderPoints = Json::array();
    for (const auto& [x, y] : Sample(tile.height, Profile(tile.plateau), ColliderResolution))
        colliderPoints.push_back({x, y});
    const int colliderId = id++, edgeId = id++, tileColliderId = id++;
    front["children"] = Json::array(
        {{{"id", colliderId},
          {"name", "Collider"},
          {"components", Json::array({Component("Engine.EdgeCollider2D", edgeId, {{"m_Points", colliderPoints}}),
                                      Component("Aerivo.Terrain.TileCollider", tileColliderId,
                                                {{"m_Resolution", ColliderResolution}})})}}});
    for (const Json& spawner : PropSpawners(id, tile.left, true))
        front["children"].push_back(spawner);
    for (const Baked& baked : BakedTiles()[static_cast<size_t>(index)]) {
        for (size_t m = 0; m < baked.meshes.size(); ++m) {
            // The first ground mesh is the Foreground's own; any further mesh gets an object of its own.
            if (baked.object.empty() && m == 0) continue;
            const int objectId = id++;
            Json object = {{"id", objectId}, {"name", "Generated-" + baked.meshes[m]["name"].get<std::string>()}};
            object["components"] = MeshComponents(id, baked.meshes[m]["id"].get<int>(), baked.sortingOrder);
            front["children"].push_back(object);
        }
    }

    // The hazy hills behind follow the ground's end heights.
    const int backId = id++, backCurve = id++;
    Json back = {{"id", backId},
                 {"name", "Background"},
                 {"components", Json::array({Component("Aerivo.Terrain.TileCurve", backCurve,
                                                       {{"m_AnchorA", {-HalfWidth, 1}},
                                                        {"m_AnchorB", {HalfWidth, 1 + tile.backHeight}},
                                                        {"m_Curve", CurveJson(Profile(false))},
                                                        {"m_MasterTileCurve", {{"ref", frontCurve}}}})})}};
    for (const Json& c : MeshComponents(id, 2 * index + 2, 0))
        back["components"].push_back(c);

    Json children = Json::array({front, back});
    for (const Json& spawner : PropSpawners(id, tile.left, false))
        children.push_back(spawner);
    children.push_back(Stars(id));
    for (const SkyTint& tint : SkyTints) {
        if (std::string(tint.tile) != tile.name) continue;
        const int tintId = id++, tintTransform = id++;
        children.push_back({{"id", tintId},
                            {"name", tint.name},
                            {"transform", {{"id", tintTransform}, {"position", {0, tint.y, 0}}}},
                            {"components", Json::array({Component("Aerivo.Terrain.SkyTinterArea", id++,
                                                                  {{"m_ToColor", tint.colour},
                                                                   {"m_AbsoluteRadius", tint.absoluteRadius},
                                                                   {"m_GradientRadius", tint.gradientRadius}})})}});
    }
    Json spans = Json::array();
    for (const Span& span : tile.spans) {
        const int markerId = id++, markerTransform = id++;
        children.push_back({{"id", markerId},
                            {"name", std::string(BiomeNames[span.biome]) + "Start"},
                            {"transform", {{"id", markerTransform}, {"position", {span.x, 0, 0}}}}});
        spans.push_back({{"BiomeType", BiomeNames[span.biome]}, {"Start", {{"ref", markerTransform}}}});
    }
    Json fields = {{"m_PrimaryCurve", {{"ref", frontCurve}}},
                   {"m_SecondaryCurve", {{"ref", backCurve}}},
                   {"m_BiomeLeft", BiomeNames[tile.left]},
                   {"m_BiomeRight", BiomeNames[tile.right]}};
    if (!spans.empty()) fields["m_BiomeSpans"] = spans;
    return {{"guid", Guid(TemplateGuid, index)},
            {"root",
             {{"id", rootId},
              {"name", tile.name},
              {"transform", {{"id", rootTransform}}},
              {"components", Json::array({Component("Aerivo.Terrain.Tile", tileId, fields)})},
              {"children", children}}}};
}

Json Meshes() {
    Json meshes = Json::array();
    for (size_t i = 0; i < Tiles.size(); ++i) {
        const TileSpec& tile = Tiles[i];
        const int index = static_cast<int>(i);
        for (const Baked& baked : BakedTiles()[i])
            for (const Json& mesh : baked.meshes)
                meshes.push_back(mesh);
        // The background strip is drawn from its own curve, which starts 1 above the ground's ends.
        meshes.push_back(StripMesh(2 * index + 2, std::string(tile.name) + "Back", tile.backHeight, Profile(false),
                                   Shade(BiomeColours[tile.left], 0.8f), 1));
    }
    return {{"meshes", meshes}};
}

Json RectsMesh(int id, const std::string& name, const std::vector<Rect>& rects,
               const std::vector<std::pair<float, float>>& roof = {}, Rgb roofColour = {}) {
    Json vertices = Json::array(), triangles = Json::array(), colors = Json::array();
    auto add = [&](const std::vector<std::pair<float, float>>& points, Rgb colour) {
        const int first = static_cast<int>(vertices.size());
        for (const auto& [x, y] : points) {
            vertices.push_back({x, y});
            colors.push_back(Hex(colour));
        }
        for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
            for (int v : {first, first + i, first + i + 1})
                triangles.push_back(v);
    };
    if (!roof.empty()) add(roof, roofColour);
    for (const Rect& r : rects)
        add({{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}}, r.colour);
    return {{"id", id}, {"name", name}, {"vertices", vertices}, {"triangles", triangles}, {"colors", colors}};
}

Json RunwayMeshes() {
    Json meshes = Json::array();
    for (size_t i = 0; i < RunwayLooks.size(); ++i) {
        const RunwayLook& look = RunwayLooks[i];
        std::vector<Rect> rects = {{-RunwayHalfLength, -0.4f, RunwayHalfLength, 0.05f, look.rim},
                                   {-RunwayHalfLength, -0.32f, RunwayHalfLength, 0.0f, look.tarmac}};
        for (float x : {-2.0f, 0.0f, 2.0f})
            rects.push_back({x - 0.5f, -0.18f, x + 0.5f, -0.13f, {245, 245, 235}});
        meshes.push_back(RectsMesh(static_cast<int>(i) + 1, std::string("Runway") + look.name, rects));
    }
    // The airport: a hangar with a roof and a dark door, standing on the runway.
    meshes.push_back(RectsMesh(static_cast<int>(RunwayLooks.size()) + 1, "Airport",
                               {{-2.5f, 0.0f, 2.5f, 2.2f, {206, 214, 226}}, {-1.6f, 0.0f, 1.6f, 1.6f, {70, 78, 92}}},
                               {{-2.7f, 2.1f}, {2.7f, 2.1f}, {0.0f, 3.1f}}, {196, 72, 60}));
    const int first = static_cast<int>(RunwayLooks.size()) + 2;
    // The lit inside of the hangar, over the dark doorway: a back wall, a floor and two lamps.
    meshes.push_back(RectsMesh(first + InteriorMesh, "HangarInterior",
                               {{-1.6f, 0.0f, 1.6f, 1.6f, {232, 226, 208}},
                                {-1.6f, 0.0f, 1.6f, 0.12f, {150, 144, 132}},
                                {-1.0f, 1.42f, -0.6f, 1.5f, {255, 246, 190}},
                                {0.6f, 1.42f, 1.0f, 1.5f, {255, 246, 190}}}));
    // The door: slats over the doorway, drawn in front of the display models.
    std::vector<Rect> door = {{-1.6f, 0.0f, 1.6f, 1.6f, {120, 130, 146}}};
    for (int i = 1; i < 8; ++i)
        door.push_back({-1.6f, 0.2f * i - 0.02f, 1.6f, 0.2f * i + 0.02f, {96, 104, 120}});
    meshes.push_back(RectsMesh(first + DoorMesh, "HangarDoor", door));
    for (size_t i = 0; i < DisplayPlanes.size(); ++i) {
        const DisplayPlane& plane = DisplayPlanes[i];
        meshes.push_back(RectsMesh(first + DisplayMesh + static_cast<int>(i), std::string("Display") + plane.name,
                                   plane.body, plane.nose, plane.body.front().colour));
    }
    meshes.push_back(
        RectsMesh(first + GearMesh, "DisplayGear",
                  {{-0.03f, -0.2f, 0.03f, 0.0f, {70, 70, 76}}, {-0.07f, -0.28f, 0.07f, -0.16f, {40, 40, 44}}}));
    return {{"meshes", meshes}};
}

Json RunwayTemplate(int index) {
    const RunwayLook& look = RunwayLooks[static_cast<size_t>(index)];
    int id = 1;
    const int rootId = id++, rootTransform = id++, runwayId = id++;
    Json components = Json::array(
        {Component("Aerivo.Terrain.Runway", runwayId, {{"m_SizeX", {-RunwayHalfLength, RunwayHalfLength}}})});
    components.push_back(
        Component("Engine.MeshFilter", id++, {{"m_SharedMesh", {{"guid", Guid(MeshGuid, 1)}, {"id", index + 1}}}}));
    components.push_back(Component("Engine.MeshRenderer", id++, {{"m_SortingOrder", 3}}));
    return {{"guid", Guid(RunwayTemplateGuid, index)},
            {"root",
             {{"id", rootId},
              {"name", std::string("Runway") + look.name},
              {"transform", {{"id", rootTransform}}},
              {"components", components}}}};
}

Json MeshRef(int meshId) {
    return {{"m_SharedMesh", {{"guid", Guid(MeshGuid, 1)}, {"id", meshId}}}};
}

int HangarMeshId(int index) {
    return static_cast<int>(RunwayLooks.size()) + 2 + index;
}

// A child object: a name, a transform (with its id) at a position, components and children.
Json Child(int& id, const std::string& name, int& transformId, std::vector<float> position,
           Json components = Json::array(), Json children = Json::array()) {
    const int objectId = id++;
    transformId = id++;
    Json transform = {{"id", transformId}};
    if (!position.empty()) transform["position"] = position;
    Json object = {{"id", objectId}, {"name", name}, {"transform", transform}, {"components", std::move(components)}};
    if (!children.empty()) object["children"] = std::move(children);
    return object;
}

Json Drawn(int& id, int meshId, int sortingOrder) {
    return Json::array({Component("Engine.MeshFilter", id++, MeshRef(meshId)),
                        Component("Engine.MeshRenderer", id++, {{"m_SortingOrder", sortingOrder}})});
}

// The button meshes' file (tools/button_mesh_generator) and its choose-button mesh.
constexpr const char* ButtonMeshesGuid = "e5dab1b2f870430999f3957c2e5a37da";
constexpr int ChooseButtonMesh = 3;

// The airport: the building (its extent is its roof's width), the hangar door between its closed and open markers,
// the lit interior behind it, the carousel's window edges inside the doorway (only the middle display model shows
// through it), the base the models stand on, the camera's point while the hangar is open, the choose button above
// the roof, the tap area over the building, the hangar's sounds and its display set, and the area around it where
// nothing is spawned along the flight.
Json AirportTemplate() {
    int id = 1;
    const int rootId = id++, rootTransform = id++, airportId = id++, audioId = id++;
    int t = 0;
    Json children = Json::array();
    children.push_back(Child(id, "Building", t, {}, Drawn(id, static_cast<int>(RunwayLooks.size()) + 1, 1)));
    children.push_back(
        Child(id, "NoTravelSpawnZone", t, {},
              Json::array({Component("Aerivo.Flying.TravelSpawnZone", id++,
                                     {{"m_LocalBounds", {{"center", {0, 8, 0}}, {"size", {24, 20, 10}}}}})})));
    int interior = 0, door = 0, doorDown = 0, doorUp = 0, left = 0, right = 0, base = 0, camera = 0, ui = 0;
    // Depths: the interior just in front of the building, the display models in front of it, the door in front.
    Json interiorObject = Child(id, "Interior", interior, {0, 0, -0.01f}, Drawn(id, HangarMeshId(InteriorMesh), 2));
    interiorObject["active"] = false;
    children.push_back(interiorObject);
    children.push_back(Child(id, "Door", door, {0, 0, -0.05f}, Drawn(id, HangarMeshId(DoorMesh), 4)));
    children.push_back(Child(id, "DoorDown", doorDown, {0, 0, -0.05f}));
    children.push_back(Child(id, "DoorUp", doorUp, {0, 1.5f, -0.05f}));
    children.push_back(Child(id, "WindowLeft", left, {-0.8f, 0.5f, 0}));
    children.push_back(Child(id, "WindowRight", right, {0.8f, 0.5f, 0}));
    children.push_back(Child(id, "Base", base, {0, 0.12f, -0.02f}));
    children.push_back(Child(id, "CameraPoint", camera, {0, 1.2f, 0}));
    int buttonTransform = 0, scaleTransform = 0;
    Json scale =
        Child(id, "Scale", scaleTransform, {},
              Json::array({Component("Engine.MeshFilter", id++,
                                     {{"m_SharedMesh", {{"guid", ButtonMeshesGuid}, {"id", ChooseButtonMesh}}}}),
                           Component("Engine.MeshRenderer", id++, {{"m_SortingOrder", 50}}),
                           Component("Engine.CircleCollider2D", id++, {{"m_IsTrigger", true}, {"m_Radius", 1}})}));
    Json button =
        Child(id, "ChooseButton", buttonTransform, {},
              Json::array({Component("Aerivo.UI.Button", id++, {{"m_Priority", 100}, {"m_StartHidden", true}})}),
              Json::array({scale}));
    Json uiObject = Child(id, "UI", ui, {0, 3.9f, -0.5f}, Json::array(), Json::array({button}));
    uiObject["transform"]["scale"] = {0.6, 0.6, 1};
    uiObject["active"] = false;
    children.push_back(uiObject);
    children.push_back(
        Child(id, "TapArea", t, {0, 1.55f, 0},
              Json::array({Component("Engine.BoxCollider2D", id++, {{"m_IsTrigger", true}, {"m_Size", {5.4, 3.1}}})})));
    for (size_t i = 0; i < HangarSounds.size(); ++i) {
        Json fields = {{"AudioClip", {{"guid", Guid(HangarSoundGuid, static_cast<int>(i))}}}};
        if (std::string(HangarSounds[i].first) == "Loop") fields["Loop"] = true;
        children.push_back(Child(id, HangarSounds[i].first, t, {},
                                 Json::array({Component("PelkAudio.AudioSetElement", id++, fields)})));
    }
    // The ids of the components the airport points at.
    auto componentIn = [&children](const char* name, size_t index) {
        for (const Json& child : children) {
            if (child["name"] == name) return child["components"][index]["id"].get<int>();
            if (child.contains("children"))
                for (const Json& grandchild : child["children"])
                    if (grandchild["name"] == name) return grandchild["components"][index]["id"].get<int>();
        }
        return 0;
    };
    auto ref = [](int target) { return Json{{"ref", target}}; };
    Json fields = {{"m_SizeX", {-2.7, 2.7}},
                   {"m_TouchPriority", 20},
                   {"m_TouchCollider", ref(componentIn("TapArea", 0))},
                   {"m_DoorTransform", ref(door)},
                   {"m_DoorTransformDown", ref(doorDown)},
                   {"m_DoorTransformUp", ref(doorUp)},
                   {"m_DoorTransformLeft", ref(left)},
                   {"m_DoorTransformRight", ref(right)},
                   {"m_DoorTime", 0.5},
                   {"m_Interior", ref(interior)},
                   {"m_UI", ref(ui)},
                   {"m_InteriorCameraPosition", ref(camera)},
                   {"m_HangarPlaneSet", {{"guid", Guid(HangarSettingsGuid, 0)}}},
                   {"m_BasePlanePosition", ref(base)},
                   {"m_PlaneSpacing", 0.25},
                   {"m_LoadingOffset", 6},
                   {"m_Audio", ref(audioId)},
                   {"m_Button", ref(componentIn("ChooseButton", 0))}};
    return {{"guid", Guid(RunwayTemplateGuid, static_cast<int>(RunwayLooks.size()))},
            {"root",
             {{"id", rootId},
              {"name", "Airport"},
              {"transform", {{"id", rootTransform}}},
              {"components", Json::array({Component("Aerivo.Terrain.Airport", airportId, fields),
                                          Component("PelkAudio.AudioSet", audioId, {})})},
              {"children", children}}}};
}

// A display model: the plane type on the root, the body and its landing gear parts.
Json DisplayTemplate(int index) {
    const DisplayPlane& plane = DisplayPlanes[static_cast<size_t>(index)];
    int id = 1;
    const int rootId = id++, rootTransform = id++, planeId = id++;
    int t = 0;
    Json children = Json::array();
    children.push_back(Child(id, "Body", t, {}, Drawn(id, HangarMeshId(DisplayMesh + index), 3)));
    for (float x : plane.gearX) {
        Json components = Drawn(id, HangarMeshId(GearMesh), 3);
        components.push_back(Component("Aerivo.Flying.HangarLandingGear", id++, {}));
        children.push_back(Child(id, "LandingGear", t, {x, 0.28f, 0.05f}, components));
    }
    return {{"guid", Guid(HangarTemplateGuid, index)},
            {"root",
             {{"id", rootId},
              {"name", std::string("Display") + plane.name},
              {"transform", {{"id", rootTransform}}},
              {"components",
               Json::array({Component("Aerivo.Flying.HangarPlane", planeId, {{"m_PlaneType", plane.planeType}})})},
              {"children", children}}}};
}

// The guid of the airport settings of the look a biome has, or empty.
std::string AirportSettingsGuidOf(Biome biome) {
    for (size_t i = 0; i < RunwayLooks.size(); ++i)
        for (Biome b : RunwayLooks[i].biomes)
            if (b == biome) return Guid(AirportSettingsGuid, static_cast<int>(i));
    return {};
}

Json Settings(const std::string& guid, const char* type, Json fields) {
    return {{"guid", guid}, {"type", type}, {"fields", std::move(fields)}};
}

std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    auto put = [&files](const std::string& path, const Json& json) { files[path] = json.dump(4) + "\n"; };
    for (size_t i = 0; i < Tiles.size(); ++i)
        put(std::string("Tiles/") + Tiles[i].name + ".template", TileTemplate(static_cast<int>(i)));
    put("Tiles/TileMeshes.mesh", Meshes());
    put("Tiles/TileMeshes.mesh.meta", {{"guid", Guid(MeshGuid, 0)}});
    put("Tiles/Stars.mat", {{"shader", "Unlit/VertexColor"}, {"colors", {{"_Color", {1, 1, 0.92f, 1}}}}});
    put("Tiles/Stars.mat.meta", {{"guid", Guid(StarMaterialGuid, 0)}});
    int references = 0;
    for (size_t s = 0; s < Sets.size(); ++s) {
        const SetSpec& set = Sets[s];
        Json configs = Json::array();
        for (const SetEntry& entry : set.entries) {
            Json config;
            const std::string tileGuid = Guid(TemplateGuid, TileIndex(entry.tile));
            if (entry.byResource) {
                const std::string reference = Guid(ReferenceGuid, references++);
                put(std::string("Tiles/") + entry.tile + "Reference.settings",
                    Settings(reference, "PelkCore.Resources.ResourceReference", {{"m_Guid", tileGuid}}));
                config["Resource"] = {{"guid", reference}};
            } else {
                config["Prefab"] = {{"guid", tileGuid}};
            }
            config["RandomWeight"] = entry.weight;
            config["BiomeLeft"] = BiomeNames[Tiles[static_cast<size_t>(TileIndex(entry.tile))].left];
            config["BiomeRight"] = BiomeNames[Tiles[static_cast<size_t>(TileIndex(entry.tile))].right];
            config["MaximumSpawnsPerTrip"] = entry.maximum;
            configs.push_back(config);
        }
        put(std::string("Tiles/Sets/") + BiomeNames[set.biome] + "Tiles.settings",
            Settings(Guid(SetGuid, static_cast<int>(s)), "Aerivo.Terrain.StandardTileSet",
                     {{"m_TileConfigs", configs}}));
    }
    for (size_t i = 0; i < RunwayLooks.size(); ++i) {
        put(std::string("Runways/Runway") + RunwayLooks[i].name + ".template", RunwayTemplate(static_cast<int>(i)));
        put(std::string("Runways/") + RunwayLooks[i].name + "AirportSettings.settings",
            Settings(Guid(AirportSettingsGuid, static_cast<int>(i)), "Aerivo.Terrain.AirportSettings",
                     {{"RunwayPrefab", {{"guid", Guid(RunwayTemplateGuid, static_cast<int>(i))}}},
                      {"AirportPrefab", {{"guid", Guid(RunwayTemplateGuid, static_cast<int>(RunwayLooks.size()))}}}}));
    }
    put("Runways/Airport.template", AirportTemplate());
    Json displayPlanes = Json::array();
    for (size_t i = 0; i < DisplayPlanes.size(); ++i) {
        const int index = static_cast<int>(i);
        const std::string name = std::string("Hangar/Display") + DisplayPlanes[i].name;
        put(name + ".template", DisplayTemplate(index));
        Json entry = {{"m_PlaneType", DisplayPlanes[i].planeType}};
        if (i == 0) {
            entry["m_Prefab"] = {{"guid", Guid(HangarTemplateGuid, index)}};
        } else {
            put(name + "Reference.settings",
                Settings(Guid(HangarSettingsGuid, 1 + index), "PelkCore.Resources.ResourceReference",
                         {{"m_Guid", Guid(HangarTemplateGuid, index)}}));
            entry["m_Resource"] = {{"guid", Guid(HangarSettingsGuid, 1 + index)}};
        }
        displayPlanes.push_back(entry);
    }
    put("Hangar/DisplayPlanes.settings",
        Settings(Guid(HangarSettingsGuid, 0), "Aerivo.Flying.PlaneSpawnSet", {{"m_Planes", displayPlanes}}));
    put("Runways/RunwayMeshes.mesh", RunwayMeshes());
    put("Runways/RunwayMeshes.mesh.meta", {{"guid", Guid(MeshGuid, 1)}});
    Json biomes = Json::array();
    for (int b = Unknown; b <= Arctic; ++b) {
        const Rgb c = BiomeColours[b];
        biomes.push_back({{"BiomeType", BiomeNames[b]},
                          {"Gradient",
                           {{"mode", "Blend"},
                            {"colorKeys", Json::array({{{"color", Floats(Shade(c, 0.6f))}, {"time", 0}},
                                                       {{"color", Floats(c)}, {"time", 0.985}},
                                                       {{"color", Floats({189, 232, 255})}, {"time", 1}}})},
                            {"alphaKeys", Json::array({{{"alpha", 1}, {"time", 0}}})}}},
                          {"ForegroundColour", Hex(c)}});
        const std::string airport = AirportSettingsGuidOf(static_cast<Biome>(b));
        if (!airport.empty()) biomes.back()["AirportSettings"] = {{"guid", airport}};
    }
    put("BiomeSettings.settings", Settings(Guid(SettingsGuid, 0), "Aerivo.Terrain.BiomeSettings",
                                           {{"m_HorizonColour", "#BDE8FF"}, {"m_Biomes", biomes}}));
    return files;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: tile_generator [--check] <asset root>\n");
        return 2;
    }
    // The generators are game components: they need the engine running.
    Engine::HeadlessHost host;
    const std::filesystem::path folder = std::filesystem::path(argv[argc - 1]) / ResourcesFolder;
    int differences = 0;
    for (const auto& [relative, text] : Files()) {
        const std::filesystem::path path = folder / relative;
        if (check) {
            if (!std::filesystem::exists(path) || ReadFile(path) != text) {
                std::fprintf(stderr, "tile_generator: %s is not what the generator writes\n", path.c_str());
                ++differences;
            }
            continue;
        }
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    return differences == 0 ? 0 : 1;
}
