// Writes layered vector animations (a waving flag, a bouncing ball, a blinking face, the intro's logo) as animation
// assets: per animation a settings asset of frames by layers and one mesh file holding every mesh it uses, plus a
// collection of them all. The app's intro carries a copy of the logo's files in assets/Project/Intro/. Usage:
// mesh_animation_generator <asset root>; files go to <root>/Animations/.
//
// With --props it writes the still props that the tile spawners place instead (trees, bushes, palms, houses,
// towers, rocks, snowmen): one mesh file with a mesh per prop, each standing on its origin, and one object template
// per prop that draws it. Usage: mesh_animation_generator --props <folder>; the game's copy is checked in at
// assets/Aerivo/_Resources_/Props/ (the spawn sets beside them are authored by hand).
//
// With --planes it writes the flyable plane models seen from the side, nose to +x: per model its animations "Idle"
// (a gentle bob) and "JumpOut" (a hop), the first model's "Roll" (the body turning over; the other model turns its
// looks over without one), the propeller's looping turn, the mesh of a landing-gear leg, and its object template
// (the plane's controller, a box collider on a kinematic body, the afterburner, the roll transform carrying the
// animations and the propeller, two landing-gear legs, the trail point, the muzzle, the numbered passenger seats
// and the engine's sounds, which name the checked-in clips in Audio/); the spawner's set of the models, the first
// held directly, the second by a resource reference beside it; and the bullet both models fire. Usage:
// mesh_animation_generator --planes <folder>; the game's copy is checked in at assets/Aerivo/_Resources_/Planes/.
//
// With --passengers it writes the five passenger characters: per character a mesh file of its poses, its ground
// and in-flight animations, the two animation-set templates with a resource reference to each, and the passenger's
// template with a resource reference to it; given a built-in resource folder, also the game's passenger set
// "Passengers" naming the five by those references. Usage: mesh_animation_generator --passengers <folder>
// [<built-in resource folder>]; checked in at assets/Aerivo/_Resources_/Passengers/ and assets/Resources/.
//
// With --interactive it writes the animations of the interactive objects that the plane meets (bell cloud, apple
// tree and its drop, cake, sparkle ring and their one-off effects, the course's coin, the meteor, the
// interceptor, the flock's birds, the jetpack and parachuting gnomes, Parker, the rock, the water balloon, the ball,
// the star, the singing flower and its four note shapes, the cloud monster's body and face, the waving tower, the
// pinata cloud, the teleporter, the tornado, the bubble, the fruit tree's fruit, the whale, the mud puddle, the
// volcano and its puffs, the balloon) into <folder>; the game's copy is checked in at
// assets/Aerivo/_Resources_/Interactive/ (the object templates beside them are authored by hand).
//
// With --effects it writes the meshes of the game's effects and moving props (stars, drops, puffs, a ball, a
// pinwheel, a cloud, a balloon, a chain link and its bar) into Effects.mesh, and the hopping creature: its animation,
// the marker track of the hat it carries and its two sound tracks (cues on the checked-in clips Audio/pop and
// Audio/chirp_up). Usage: mesh_animation_generator --effects <folder>; the game's copy is checked in at
// assets/Aerivo/_Resources_/Effects/ (the templates beside them are authored by hand).
//
// With --powerups it writes the power-ups that give the plane its buffs (a speed star, a paint blob and a balloon
// with its bob and its "Hit"), their meshes, the three templates with their trigger colliders, "Collect" sounds and
// splashes, and a group spawner over the three. Usage: mesh_animation_generator --powerups <folder>; the game's copy
// is checked in at assets/Aerivo/_Resources_/Powerups/ (the buffs they give live in Buffs/).
//
// With --moments it writes the photographs' content: the photo set Views/Generic that every kind of moment shares
// (its sky and plane spots, the content set "Prop" with a child per interactive object, two passenger places) with
// a resource reference to it, the five-band sky Views/Sky with its reference, the photo passengers (a template per
// character with its reaction animations) listed by PhotoPassengers.settings, and the photo planes (the flyable
// models standing still, with their seats) listed by PhotoPlanes.settings. Usage: mesh_animation_generator
// --moments <folder>; the game's copy is checked in at assets/Aerivo/_Resources_/Moments/ (the kinds of moment
// beside them are authored by hand).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Point {
    double x = 0;
    double y = 0;
};

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

struct Shape {
    std::vector<Point> vertices;
    std::vector<int> triangles;
    Rgba color;
};

// A layer's picture in one frame; frames that look alike share one mesh (same id).
struct Animation {
    std::string name;
    std::string guid;
    std::string meshGuid;
    int framesPerSecond = 12;
    double width = 4, height = 4;
    int layers = 0;
    std::vector<Shape> meshes;            // id = index + 1
    std::vector<std::vector<int>> frames; // frame -> mesh id per layer (0: nothing)
};

// Stable guids from the content's names (never from paths): 32 hex digits of two FNV-1a hashes.
std::string Guid(const std::string& text) {
    uint64_t a = 1469598103934665603ull, b = 1099511628211ull * 31;
    for (unsigned char c : text) {
        a = (a ^ c) * 1099511628211ull;
        b = (b ^ (c + 7u)) * 1099511628211ull;
    }
    char buffer[33];
    std::snprintf(buffer, sizeof buffer, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return buffer;
}

Shape Ellipse(Point centre, double rx, double ry, Rgba color, int segments = 32) {
    Shape shape{{centre}, {}, color};
    for (int i = 0; i < segments; ++i) {
        const double angle = 2 * Pi * i / segments;
        shape.vertices.push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
        shape.triangles.insert(shape.triangles.end(), {0, 1 + (i + 1) % segments, 1 + i});
    }
    return shape;
}

Shape Rectangle(Point min, Point max, Rgba color) {
    return {{{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}}, {0, 1, 2, 0, 2, 3}, color};
}

// A strip of quads from x0 to x1 whose centre line follows y(x).
template <class F> Shape Strip(double x0, double x1, double halfHeight, F centreY, Rgba color, int columns = 12) {
    Shape shape{{}, {}, color};
    for (int i = 0; i <= columns; ++i) {
        const double x = x0 + (x1 - x0) * i / columns;
        shape.vertices.push_back({x, centreY(x) - halfHeight});
        shape.vertices.push_back({x, centreY(x) + halfHeight});
        if (i == 0) continue;
        const int b = 2 * i;
        shape.triangles.insert(shape.triangles.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
    }
    return shape;
}

// A convex outline, filled as a fan, moved by `offset`, turned by `angle` radians and scaled by `scale`.
Shape Polygon(const std::vector<Point>& outline, Point offset, double angle, double scale, Rgba color) {
    Shape shape{{}, {}, color};
    const double c = std::cos(angle), s = std::sin(angle);
    for (const Point& p : outline)
        shape.vertices.push_back({offset.x + scale * (c * p.x - s * p.y), offset.y + scale * (s * p.x + c * p.y)});
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
        shape.triangles.insert(shape.triangles.end(), {0, i + 1, i});
    return shape;
}

// A star of `points` spikes between the two radii.
Shape Star(Point centre, double outer, double inner, int points, double turn, Rgba color) {
    Shape shape{{centre}, {}, color};
    for (int i = 0; i < 2 * points; ++i) {
        const double angle = turn + Pi * i / points;
        const double r = i % 2 ? inner : outer;
        shape.vertices.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
        shape.triangles.insert(shape.triangles.end(), {0, 1 + (i + 1) % (2 * points), 1 + i});
    }
    return shape;
}

int Add(Animation& animation, Shape shape) {
    animation.meshes.push_back(std::move(shape));
    return static_cast<int>(animation.meshes.size());
}

Animation Flag() {
    Animation a{"Flag", Guid("demo-animation:Flag"), Guid("demo-animation-meshes:Flag"), 12, 4.4, 4.2, 3, {}, {}};
    const int pole = Add(a, Rectangle({-2.2, -2.1}, {-1.9, 2.1}, {0.55, 0.55, 0.6}));
    for (int f = 0; f < 8; ++f) {
        const double phase = 2 * Pi * f / 8;
        auto wave = [phase](double x) { return 1.2 + 0.25 * std::sin(2.2 * (x + 1.9) - phase) * (x + 1.9) / 4.1; };
        const int cloth = Add(a, Strip(-1.9, 2.2, 0.8, wave, {0.9, 0.15, 0.2}));
        const int emblem = Add(a, Ellipse({0.1, wave(0.1)}, 0.35, 0.35, {1, 0.85, 0.1}));
        a.frames.push_back({pole, cloth, emblem});
    }
    return a;
}

Animation Ball() {
    Animation a{"Ball", Guid("demo-animation:Ball"), Guid("demo-animation-meshes:Ball"), 20, 3, 4.4, 2, {}, {}};
    for (int f = 0; f < 10; ++f) {
        const double t = static_cast<double>(f) / 10;
        const double height = 3 * std::abs(std::sin(Pi * t)); // 0 at the bounce
        const double squash = f == 0 ? 0.75 : 1.0;            // flattened on the ground
        const double y = -1.6 + 0.6 * squash + height;
        const int shadow = Add(a, Ellipse({0, -2.1}, 0.9 - 0.15 * height, 0.18, {0.1, 0.1, 0.15, 0.6}));
        const int ball = Add(a, Ellipse({0, y}, 0.6 / squash, 0.6 * squash, {0.15, 0.45, 0.95}));
        a.frames.push_back({shadow, ball});
    }
    return a;
}

Animation Face() {
    Animation a{"Face", Guid("demo-animation:Face"), Guid("demo-animation-meshes:Face"), 8, 4.2, 4.2, 3, {}, {}};
    const int head = Add(a, Ellipse({0, 0}, 2, 2, {1, 0.85, 0.25}));
    auto eyes = [&](double open) {
        Shape left = Ellipse({-0.7, 0.5}, 0.3, 0.3 * open, {0.1, 0.1, 0.1});
        Shape right = Ellipse({0.7, 0.5}, 0.3, 0.3 * open, {0.1, 0.1, 0.1});
        const int offset = static_cast<int>(left.vertices.size());
        left.vertices.insert(left.vertices.end(), right.vertices.begin(), right.vertices.end());
        for (int index : right.triangles)
            left.triangles.push_back(index + offset);
        return left;
    };
    const int open = Add(a, eyes(1.0));
    const int half = Add(a, eyes(0.4));
    const int shut = Add(a, eyes(0.08));
    const int mouth = Add(a, Strip(-0.8, 0.8, 0.12, [](double x) { return -0.8 + 0.35 * x * x; }, {0.8, 0.1, 0.15}));
    for (int eye : {open, open, open, half, shut, half})
        a.frames.push_back({head, eye, mouth});
    return a;
}

// The intro's logo, 2 s at 12 frames per second: a sky disc opens (layer 0), a paper plane swoops in along an
// arc and settles in the middle (layer 1), and at frame 12, when the brand sound plays, a star pops behind its
// tail (layer 2) and twinkles.
Animation Logo() {
    Animation a{"Logo", Guid("demo-animation:Logo"), Guid("demo-animation-meshes:Logo"), 12, 6.4, 6.4, 3, {}, {}};
    const std::vector<Point> plane = {{1.3, 0}, {-1.0, 0.75}, {-0.55, 0}, {-1.0, -0.45}};
    const Rgba sky{0.35, 0.7, 0.95}, paper{1, 1, 1}, gold{1, 0.8, 0.15};
    const int fullSky = Add(a, Ellipse({0, 0}, 3, 3, sky, 48));
    for (int f = 0; f < 24; ++f) {
        int disc = fullSky;
        if (f < 6) {
            const double grow = std::sin(0.5 * Pi * (f + 1) / 6.0);
            disc = Add(a, Ellipse({0, 0}, 3 * grow, 3 * grow, sky, 48));
        }
        // Frames 0..11 fly from the lower left to the middle; then a gentle bob.
        const double t = std::min(1.0, f / 11.0);
        const double ease = 1 - std::pow(1 - t, 3);
        const Point position = f < 12 ? Point{-4.2 + 4.2 * ease, -1.8 * (1 - ease) + 0.9 * std::sin(Pi * ease)}
                                      : Point{0, 0.12 * std::sin(2 * Pi * (f - 12) / 12.0)};
        const double tilt = f < 12 ? 0.5 * (1 - ease) : 0.05 * std::sin(2 * Pi * (f - 12) / 12.0);
        const int craft = Add(a, Polygon(plane, position, tilt, 1.4, paper));
        int star = 0;
        if (f >= 12) {
            const double pop = f < 15 ? 0.5 + 0.6 * (f - 11) / 3.0 : 1.0 + 0.12 * std::sin(Pi * (f - 15) / 3.0);
            star = Add(a, Star({-1.7, -0.9}, 0.9 * pop, 0.38 * pop, 5, 0.1 * (f - 12), gold));
        }
        a.frames.push_back({disc, craft, star});
    }
    return a;
}

std::string Number(double value) {
    std::ostringstream out;
    out.precision(6);
    out << (std::abs(value) < 1e-9 ? 0.0 : value);
    return out.str();
}

std::string MeshFile(const Animation& a) {
    std::ostringstream out;
    out << "{\n  \"meshes\": [\n";
    for (size_t m = 0; m < a.meshes.size(); ++m) {
        const Shape& s = a.meshes[m];
        out << "    {\"id\": " << m + 1 << ", \"name\": \"" << a.name << "_" << m + 1 << "\",\n     \"vertices\": [";
        for (size_t i = 0; i < s.vertices.size(); ++i)
            out << (i ? ", " : "") << "[" << Number(s.vertices[i].x) << ", " << Number(s.vertices[i].y) << "]";
        out << "],\n     \"triangles\": [";
        for (size_t i = 0; i < s.triangles.size(); ++i)
            out << (i ? ", " : "") << s.triangles[i];
        out << "],\n     \"colors\": [";
        const std::string color = "[" + Number(s.color.r) + ", " + Number(s.color.g) + ", " + Number(s.color.b) + ", " +
                                  Number(s.color.a) + "]";
        for (size_t i = 0; i < s.vertices.size(); ++i)
            out << (i ? ", " : "") << color;
        out << "]}" << (m + 1 < a.meshes.size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return out.str();
}

std::string MeshRef(const Animation& a, int id) {
    return id == 0 ? "null" : "{\"guid\": \"" + a.meshGuid + "\", \"id\": " + std::to_string(id) + "}";
}

std::string SettingsFile(const Animation& a) {
    const int pixelsPerMeter = 100;
    std::ostringstream out;
    out << "{\n  \"guid\": \"" << a.guid << "\",\n  \"type\": \"PelkMesh.MeshAnimation\",\n  \"fields\": {\n"
        << "    \"m_AnchorPoint\": [0.5, 0.5],\n"
        << "    \"m_ContentSize\": [" << Number(a.width * pixelsPerMeter) << ", " << Number(a.height * pixelsPerMeter)
        << "],\n    \"m_FramesPerSecond\": " << a.framesPerSecond << ",\n    \"m_PixelsPerMeter\": " << pixelsPerMeter
        << ",\n    \"m_Version\": \"" << a.name << "_" << a.layers << "_" << a.frames.size() << "_1\",\n";
    out << "    \"m_Frames\": [\n";
    for (size_t f = 0; f < a.frames.size(); ++f) {
        out << "      {\"m_AudioClips\": [], \"m_Meshes\": [";
        for (int l = 0; l < a.layers; ++l)
            out << (l ? ", " : "") << MeshRef(a, a.frames[f][static_cast<size_t>(l)]);
        out << "]}" << (f + 1 < a.frames.size() ? "," : "") << "\n";
    }
    out << "    ],\n    \"m_Layers\": [\n";
    for (int l = 0; l < a.layers; ++l) {
        out << "      {\"m_Meshes\": [";
        for (size_t f = 0; f < a.frames.size(); ++f)
            out << (f ? ", " : "") << MeshRef(a, a.frames[f][static_cast<size_t>(l)]);
        out << "]}" << (l + 1 < a.layers ? "," : "") << "\n";
    }
    out << "    ]\n  }\n}\n";
    return out.str();
}

bool Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (file) return true;
    std::cerr << "mesh_animation_generator: cannot write " << path << "\n";
    return false;
}

// A still prop (or a passenger's pose): shapes of their own colours merged into one mesh, standing on its origin.
struct Prop {
    std::string name;
    std::vector<Shape> shapes;
};

Shape Triangle(Point a, Point b, Point c, Rgba color) {
    return {{a, b, c}, {0, 1, 2}, color};
}

std::vector<Prop> Props() {
    const Rgba bark{0.45, 0.3, 0.15}, leaf{0.2, 0.6, 0.25}, darkLeaf{0.1, 0.45, 0.2}, palmLeaf{0.3, 0.7, 0.2};
    const Rgba wall{0.95, 0.85, 0.7}, roof{0.8, 0.25, 0.2}, glass{0.55, 0.8, 0.95}, door{0.5, 0.3, 0.2};
    const Rgba stone{0.55, 0.55, 0.6}, snow{0.97, 0.97, 1}, coal{0.1, 0.1, 0.12}, carrot{1, 0.5, 0.1};
    std::vector<Prop> props;
    props.push_back({"Tree", {Rectangle({-0.15, -0.2}, {0.15, 1.3}, bark), Ellipse({0, 1.8}, 0.85, 0.75, leaf)}});
    props.push_back(
        {"Pine",
         {Rectangle({-0.12, -0.2}, {0.12, 0.6}, bark), Triangle({-0.8, 0.5}, {0, 1.8}, {0.8, 0.5}, darkLeaf),
          Triangle({-0.6, 1.2}, {0, 2.5}, {0.6, 1.2}, darkLeaf)}});
    props.push_back({"Bush",
                     {Ellipse({-0.35, 0.25}, 0.4, 0.35, leaf), Ellipse({0.35, 0.25}, 0.4, 0.35, leaf),
                      Ellipse({0, 0.45}, 0.45, 0.4, darkLeaf)}});
    std::vector<Shape> palm{Strip(
        -0.1, 0.1, 1.3, [](double) { return 1.1; }, bark, 1)};
    for (int i = 0; i < 5; ++i)
        palm.push_back(
            Polygon({{0, 0}, {0.5, 0.18}, {1.1, 0}, {0.5, -0.1}}, {0, 2.4}, Pi * (0.1 + 0.2 * i), 1.0, palmLeaf));
    props.push_back({"Palm", palm});
    props.push_back({"House",
                     {Rectangle({-1, -0.2}, {1, 1.3}, wall), Triangle({-1.2, 1.3}, {0, 2.2}, {1.2, 1.3}, roof),
                      Rectangle({-0.25, -0.2}, {0.25, 0.8}, door), Rectangle({0.45, 0.6}, {0.8, 1.0}, glass),
                      Rectangle({-0.8, 0.6}, {-0.45, 1.0}, glass)}});
    std::vector<Shape> tower{Rectangle({-0.6, -0.2}, {0.6, 4}, {0.75, 0.75, 0.8})};
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 2; ++column) {
            const double x = -0.4 + 0.5 * column, y = 0.4 + 0.6 * row;
            tower.push_back(Rectangle({x, y}, {x + 0.3, y + 0.35}, glass));
        }
    props.push_back({"Tower", tower});
    props.push_back(
        {"Rock", {Polygon({{-0.7, -0.2}, {0.75, -0.2}, {0.6, 0.45}, {0.1, 0.7}, {-0.5, 0.5}}, {0, 0}, 0, 1, stone)}});
    props.push_back({"Snowman",
                     {Ellipse({0, 0.45}, 0.55, 0.55, snow), Ellipse({0, 1.25}, 0.38, 0.38, snow),
                      Ellipse({-0.12, 1.35}, 0.05, 0.05, coal), Ellipse({0.12, 1.35}, 0.05, 0.05, coal),
                      Triangle({0, 1.27}, {0.35, 1.22}, {0, 1.17}, carrot), Rectangle({-0.3, 1.58}, {0.3, 1.65}, coal),
                      Rectangle({-0.2, 1.65}, {0.2, 2.0}, coal)}});
    return props;
}

std::string Colour(const Rgba& c) {
    return "[" + Number(c.r) + ", " + Number(c.g) + ", " + Number(c.b) + ", " + Number(c.a) + "]";
}

// One mesh per entry, each merging its shapes with their own colours.
std::string MergedMeshFile(const std::vector<Prop>& entries) {
    std::ostringstream out;
    out << "{\n  \"meshes\": [\n";
    for (size_t m = 0; m < entries.size(); ++m) {
        std::string vertices, triangles, colors;
        int offset = 0;
        for (const Shape& s : entries[m].shapes) {
            for (const Point& p : s.vertices) {
                vertices += (vertices.empty() ? "[" : ", [") + Number(p.x) + ", " + Number(p.y) + "]";
                colors += (colors.empty() ? "" : ", ") + Colour(s.color);
            }
            for (int index : s.triangles)
                triangles += (triangles.empty() ? "" : ", ") + std::to_string(index + offset);
            offset += static_cast<int>(s.vertices.size());
        }
        out << "    {\"id\": " << m + 1 << ", \"name\": \"" << entries[m].name << "\",\n     \"vertices\": ["
            << vertices << "],\n     \"triangles\": [" << triangles << "],\n     \"colors\": [" << colors << "]}"
            << (m + 1 < entries.size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return out.str();
}

std::string PropTemplate(const Prop& prop, int meshId, const std::string& meshGuid) {
    return "{\n  \"guid\": \"" + Guid("demo-prop:" + prop.name) +
           "\",\n  \"root\": {\n    \"id\": 1,\n    \"name\": \"" + prop.name +
           "\",\n    \"components\": [\n      {\"type\": \"Engine.MeshFilter\", \"id\": 2, \"fields\": " +
           "{\"m_SharedMesh\": {\"guid\": \"" + meshGuid + "\", \"id\": " + std::to_string(meshId) +
           "}}},\n      {\"type\": \"Engine.MeshRenderer\", \"id\": 3},\n" +
           // Tinted by the sky areas it stands in (dusk over the beach, the mountains' night).
           "      {\"type\": \"Aerivo.Terrain.SkyTintableObject\", \"id\": 4}\n    ]\n  }\n}\n";
}

bool WriteProps(const std::filesystem::path& folder) {
    const std::vector<Prop> props = Props();
    const std::string meshGuid = Guid("demo-prop-meshes");
    bool ok = Write(folder / "Props.mesh", MergedMeshFile(props));
    ok &= Write(folder / "Props.mesh.meta", "{ \"guid\": \"" + meshGuid + "\" }\n");
    for (size_t i = 0; i < props.size(); ++i)
        ok &= Write(folder / (props[i].name + ".template"), PropTemplate(props[i], static_cast<int>(i) + 1, meshGuid));
    return ok;
}

// A flyable model: colours and proportions; the body spans x -length/2..length/2 around the origin.
struct PlaneModel {
    std::string name;
    std::string planeType;
    double length, height;
    Rgba body, wing, window;
    int seats = 2;          // passenger seats, and places of its photo model
    bool speedLine = false; // a thin ribbon from the wing tip while it flies fast and high
};

// How far the wheels reach below the body.
double GearLength(const PlaneModel& m) {
    return 0.25 * m.height;
}

Shape PlaneBody(const PlaneModel& m, Point offset, double tilt) {
    const double l = m.length / 2, h = m.height / 2;
    return Polygon({{l, 0.1 * h},
                    {0.6 * l, h},
                    {-0.7 * l, 0.8 * h},
                    {-l, 0.3 * h},
                    {-l, -0.4 * h},
                    {-0.5 * l, -h},
                    {0.6 * l, -0.8 * h}},
                   offset, tilt, 1, m.body);
}

Shape PlaneTail(const PlaneModel& m, Point offset, double tilt) {
    const double l = m.length / 2, h = m.height / 2;
    return Polygon({{-0.55 * l, 0.7 * h}, {-0.8 * l, 2 * h}, {-l, 2 * h}, {-l, 0.3 * h}}, offset, tilt, 1, m.wing);
}

Shape PlaneWing(const PlaneModel& m, Point offset, double tilt) {
    const double l = m.length / 2, h = m.height / 2;
    return Polygon({{0.25 * l, -0.1 * h}, {-0.1 * l, -0.1 * h}, {-0.35 * l, -0.9 * h}, {-0.1 * l, -0.9 * h}}, offset,
                   tilt, 1, m.wing);
}

// The propeller's blade, seen from the side, at the origin: its visible length turns with the frame.
Shape PlaneBlade(const PlaneModel& m, int frame, int frames) {
    const double h = m.height / 2;
    const double reach = 1.1 * h * std::abs(std::cos(Pi * frame / frames)) + 0.1 * h;
    return Rectangle({0, -reach}, {0.08, reach}, {0.25, 0.25, 0.3});
}

// The body's layers at a height, turned by `tilt` radians and squashed vertically by `flip` (1 upright, -1 upside
// down).
std::vector<int> PlaneBodyLayers(Animation& a, const PlaneModel& m, Point at, double tilt, double flip) {
    const double l = m.length / 2, h = m.height / 2;
    auto squashed = [&](Shape shape) {
        for (Point& p : shape.vertices)
            p.y = at.y + flip * (p.y - at.y);
        return shape;
    };
    const int tail = Add(a, squashed(PlaneTail(m, at, tilt)));
    const int body = Add(a, squashed(PlaneBody(m, at, tilt)));
    const int window = Add(a, squashed(Ellipse({at.x + 0.35 * l, at.y + 0.35 * h}, 0.12 * l, 0.22 * h, m.window, 16)));
    const int wing = Add(a, squashed(PlaneWing(m, at, tilt)));
    return {tail, body, window, wing};
}

Animation PlaneAnimation(const PlaneModel& m, const std::string& clip, int frames, int framesPerSecond,
                         double (*lift)(double), double (*tilt)(double)) {
    const std::string key = "plane-animation:" + m.name + clip;
    Animation a{
        m.name + clip, Guid(key), Guid(key + ":meshes"), framesPerSecond, m.length + 0.4, m.height * 3, 4, {}, {}};
    for (int f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / frames;
        a.frames.push_back(PlaneBodyLayers(a, m, {0, lift(t)}, tilt(t), 1));
    }
    return a;
}

// The roll: half a second in which the body turns over about its long axis; its last frame shows the plane upside
// down, as the rolled looks show it upright.
Animation PlaneRollAnimation(const PlaneModel& m) {
    const std::string key = "plane-animation:" + m.name + "Roll";
    Animation a{m.name + "Roll", Guid(key), Guid(key + ":meshes"), 16, m.length + 0.4, m.height * 3, 4, {}, {}};
    const int frames = 8;
    for (int f = 1; f <= frames; ++f)
        a.frames.push_back(PlaneBodyLayers(a, m, {0, 0}, 0, std::cos(Pi * f / frames)));
    return a;
}

// The propeller's turn, which the propeller part steps through by hand.
Animation PlanePropellerAnimation(const PlaneModel& m) {
    const std::string key = "plane-animation:" + m.name + "Propeller";
    Animation a{m.name + "Propeller", Guid(key), Guid(key + ":meshes"), 24, 0.3, m.height * 1.4, 1, {}, {}};
    const int frames = 8;
    for (int f = 0; f < frames; ++f)
        a.frames.push_back({Add(a, PlaneBlade(m, f, frames))});
    return a;
}

// One landing-gear leg hanging from its pivot at the origin: a strut ending in a wheel, one mesh; only its mesh
// file is used.
Animation PlaneGear(const PlaneModel& m) {
    const std::string key = "plane-animation:" + m.name + "Gear";
    Animation a{m.name + "Gear", Guid(key), Guid(key + ":meshes"), 1, 0.4, 0.4, 1, {}, {}};
    const double leg = GearLength(m), radius = 0.08;
    Shape shape = Ellipse({0, -leg + radius}, radius, radius, {0.2, 0.2, 0.22}, 16);
    const Shape strut = Rectangle({-0.03, -leg + radius}, {0.03, 0}, {0.2, 0.2, 0.22});
    const int offset = static_cast<int>(shape.vertices.size());
    shape.vertices.insert(shape.vertices.end(), strut.vertices.begin(), strut.vertices.end());
    for (int index : strut.triangles)
        shape.triangles.push_back(index + offset);
    a.frames.push_back({Add(a, shape)});
    return a;
}

// The parts of a plane's template beside its body: the roll animation (on some models only), the propeller's and
// the legs'.
struct PlaneParts {
    const Animation* roll;
    const Animation& propeller;
    const Animation& gear;
};

std::string PlaneTemplate(const PlaneModel& m, const Animation& idle, const Animation& jump, const PlaneParts& parts) {
    const double l = m.length / 2, h = m.height / 2;
    // The legs hang from under the body; the wheels' lowest point is the ground line.
    const double gearTop = 0.85 * h;
    const auto clip = [](const char* name) { return std::string("{\"guid\": \"") + name + "\"}"; };
    struct Sound {
        const char* name;
        const char* guid;
        bool loop;
    };
    const std::vector<Sound> sounds = {{"Start", "678e61b52280f983eb3a3134c2804266", false},
                                       {"Idle", "a54b0ff5c0de4b1f9e2a0000000d0001", true},
                                       {"Gas", "a54b0ff5c0de4b1f9e2a0000000d0001", true},
                                       {"Rev", "a54b0ff5c0de4b1f9e2a0000000d0004", false},
                                       {"Stall", "a54b0ff5c0de4b1f9e2a0000000d0003", false},
                                       {"Land", "a54b0ff5c0de4b1f9e2a0000000d0006", false},
                                       {"Landing Gear", "a54b0ff5c0de4b1f9e2a0000000d0005", false},
                                       {"Roll", "a54b0ff5c0de4b1f9e2a0000000d0004", false},
                                       {"Dive", "a54b0ff5c0de4b1f9e2a0000000d0004", true}};
    std::ostringstream out;
    out << "{\n  \"guid\": \"" << Guid("plane-template:" + m.name) << "\",\n  \"root\": {\n    \"id\": 1,\n"
        << "    \"name\": \"" << m.name << "\",\n    \"components\": [\n"
        << "      {\"type\": \"Aerivo.Flying.PlaneController\", \"id\": 2, \"fields\": {\"m_PlaneType\": \""
        << m.planeType << "\", \"m_RollTransform\": {\"ref\": 11}, \"m_TrailAttachTransform\": {\"ref\": 41}, "
        << "\"m_BulletSpawnPosition\": {\"ref\": 51}, \"m_DefaultActiveTrailPrefab\": "
        << clip("a54b0ff5c0de4b1f9e2a0000000c0001")
        << ", \"m_DefaultInactiveTrailPrefab\": " << clip("a54b0ff5c0de4b1f9e2a0000000c0001")
        << ", \"m_BulletPrefab\": " << clip(Guid("plane-template:Bullet").c_str())
        << ", \"m_LandingGearOffsetY\": " << Number(-(gearTop + GearLength(m))) << "}},\n"
        << "      {\"type\": \"Engine.Rigidbody2D\", \"id\": 3, \"fields\": {\"m_BodyType\": \"Kinematic\"}},\n"
        << "      {\"type\": \"Engine.BoxCollider2D\", \"id\": 4, \"fields\": {\"m_Size\": [" << Number(m.length)
        << ", " << Number(m.height) << "]}},\n"
        << "      {\"type\": \"PelkAudio.AudioSet\", \"id\": 5},\n"
        // A steep climb held by the finger earns the checked-in afterburner buff (Buffs/Afterburner.template).
        << "      {\"type\": \"Aerivo.Flying.Afterburner\", \"id\": 6, \"fields\": {\"m_BuffPrefab\": "
        << clip("a54b0ff5c0de4b1f9e2a00000000b06") << "}}\n    ],\n    \"children\": [\n"
        << "      {\"id\": 10, \"name\": \"Roll\", \"transform\": {\"id\": 11}, \"children\": [\n"
        << "        {\"id\": 20, \"name\": \"Visuals\", \"components\": [\n"
        << "          {\"type\": \"PelkMesh.MeshAnimatorMultiplexer\", \"id\": 21, \"fields\": {\"m_Animator\": "
        << "{\"ref\": 31}}}\n        ], \"children\": [\n";
    int id = 30;
    for (const Animation* a : {&idle, &jump}) {
        const bool isIdle = a == &idle;
        out << "          {\"id\": " << id << ", \"name\": \"" << (isIdle ? "Idle" : "JumpOut")
            << "\", \"components\": [\n"
            << "            {\"type\": \"PelkMesh.MeshAnimationSource\", \"id\": " << id + 2
            << ", \"fields\": {\"m_Animation\": {\"guid\": \"" << a->guid << "\"}}},\n"
            << "            {\"type\": \"PelkMesh.MeshAnimator\", \"id\": " << id + 1
            << ", \"fields\": {\"m_IsLoop\": " << (isIdle ? "true" : "false") << "}}\n          ]}"
            << (isIdle || parts.roll ? "," : "") << "\n";
        id += 5;
    }
    if (parts.roll)
        out << "          {\"id\": 80, \"name\": \"Roll\", \"components\": [\n"
            << "            {\"type\": \"PelkMesh.MeshAnimationSource\", \"id\": 82, \"fields\": {\"m_Animation\": "
            << "{\"guid\": \"" << parts.roll->guid << "\"}}},\n"
            << "            {\"type\": \"PelkMesh.MeshAnimator\", \"id\": 81, \"fields\": {\"m_IsLoop\": false}}\n"
            << "          ]}\n";
    out << "        ]},\n"
        << "        {\"id\": 90, \"name\": \"Propeller\", \"transform\": {\"id\": 91, \"position\": [" << Number(l)
        << ", 0, -0.01]}, \"components\": [{\"type\": \"Aerivo.Flying.Propellor\", \"id\": 92}], \"children\": [\n"
        << "          {\"id\": 93, \"name\": \"Spin\", \"components\": [\n"
        << "            {\"type\": \"PelkMesh.MeshAnimationSource\", \"id\": 95, \"fields\": {\"m_Animation\": "
        << "{\"guid\": \"" << parts.propeller.guid << "\"}}},\n"
        << "            {\"type\": \"PelkMesh.MeshAnimator\", \"id\": 94, \"fields\": {\"m_IsLoop\": true}}\n"
        << "          ]}\n        ]}\n      ]},\n";
    // Two legs, in front of and behind the wing, on the near side.
    const double legX[2] = {0.3 * l, -0.35 * l};
    for (int leg = 0; leg < 2; ++leg) {
        const int gid = 100 + 10 * leg;
        out << "      {\"id\": " << gid << ", \"name\": \"" << (leg == 0 ? "GearFront" : "GearBack")
            << "\", \"transform\": {\"id\": " << gid + 1 << ", \"position\": [" << Number(legX[leg]) << ", "
            << Number(-gearTop)
            << ", 0.02]}, \"components\": [{\"type\": \"Aerivo.Flying.LandingGear\", \"id\": " << gid + 2
            << "}], \"children\": [\n"
            << "        {\"id\": " << gid + 3 << ", \"name\": \"Look\", \"components\": [\n"
            << "          {\"type\": \"Engine.MeshFilter\", \"id\": " << gid + 4
            << ", \"fields\": {\"m_SharedMesh\": {\"guid\": \"" << parts.gear.meshGuid << "\", \"id\": 1}}},\n"
            << "          {\"type\": \"Engine.MeshRenderer\", \"id\": " << gid + 5 << "}\n        ]}\n      ]},\n";
    }
    out << "      {\"id\": 40, \"name\": \"TrailPoint\", \"transform\": {\"id\": 41, \"position\": [" << Number(-l)
        << ", 0, 0]}},\n"
        << "      {\"id\": 50, \"name\": \"Muzzle\", \"transform\": {\"id\": 51, \"position\": [" << Number(l + 0.2)
        << ", 0, 0]}},\n";
    // The speed line's trail: Trails/SpeedLine.template.
    if (m.speedLine)
        out << "      {\"id\": 300, \"name\": \"SpeedLine\", \"transform\": {\"id\": 301, \"position\": ["
            << Number(-0.2 * l) << ", " << Number(-0.2 * h) << ", -0.02]}, \"components\": [{\"type\": "
            << "\"Aerivo.Flying.Trails.SpeedLine\", \"id\": 302, \"fields\": {\"TrailPrefab\": "
            << clip("a54b0ff5c0de4b1f9e2a0000000c0017") << "}}]},\n";
    // The passengers' seats along the top of the body, front to back, 0.671875 apart, a little in front of it.
    for (int seat = 0; seat < m.seats; ++seat)
        out << "      {\"id\": " << 200 + 2 * seat << ", \"name\": \"Seat #" << seat
            << "\", \"transform\": {\"id\": " << 201 + 2 * seat << ", \"position\": ["
            << Number(0.3 * l - 0.671875 * seat) << ", " << Number(0.6 * h)
            << ", -0.05]}, \"components\": [{\"type\": \"Aerivo.Flying.PassengerSeat\", \"fields\": "
            << "{\"m_SeatNumber\": " << seat << "}}]},\n";
    out << "      {\"id\": 60, \"name\": \"Sounds\", \"children\": [\n";
    for (size_t i = 0; i < sounds.size(); ++i)
        out << "        {\"id\": " << 61 + 2 * i << ", \"name\": \"" << sounds[i].name
            << "\", \"components\": [{\"type\": \"PelkAudio.AudioSetElement\", \"id\": " << 62 + 2 * i
            << ", \"fields\": {\"AudioClip\": " << clip(sounds[i].guid)
            << ", \"Loop\": " << (sounds[i].loop ? "true" : "false") << "}}]}" << (i + 1 < sounds.size() ? "," : "")
            << "\n";
    out << "      ]}\n    ]\n  }\n}\n";
    return out.str();
}

double Bob(double t) {
    return 0.05 * std::sin(2 * Pi * t);
}
double Level(double) {
    return 0;
}
double Hop(double t) {
    return 0.6 * std::sin(Pi * t);
}
double HopTilt(double t) {
    return 0.25 * std::sin(2 * Pi * t);
}

std::string SoundGuid(const std::string& clip);

// The default bullet of every model: a small ball (the effects' "Ball") on a trigger circle and a dynamic body without
// gravity, which pops as it is fired.
std::string BulletTemplate() {
    std::ostringstream out;
    out << "{\n  \"guid\": \"" << Guid("plane-template:Bullet") << "\",\n  \"root\": {\n    \"id\": 1,\n"
        << "    \"name\": \"Bullet\",\n    \"transform\": {\"scale\": [0.25, 0.25, 1]},\n    \"components\": [\n"
        << "      {\"type\": \"Aerivo.Flying.Bullet\", \"id\": 2, \"fields\": {\"LifeTime\": 1.5}},\n"
        << "      {\"type\": \"Engine.Rigidbody2D\", \"id\": 3, \"fields\": {\"m_BodyType\": \"Dynamic\", "
        << "\"m_GravityScale\": 0}},\n"
        << "      {\"type\": \"Engine.CircleCollider2D\", \"id\": 4, \"fields\": {\"m_Radius\": 0.6, "
        << "\"m_IsTrigger\": true}},\n"
        << "      {\"type\": \"Engine.MeshFilter\", \"id\": 5, \"fields\": {\"m_SharedMesh\": {\"guid\": \""
        << Guid("demo-effect-meshes") << "\", \"id\": 4}}},\n"
        << "      {\"type\": \"Engine.MeshRenderer\", \"id\": 6, \"fields\": {\"m_SortingOrder\": 4}},\n"
        << "      {\"type\": \"PelkAudio.AudioSet\", \"id\": 7}\n    ],\n    \"children\": [\n"
        << "      {\"id\": 10, \"name\": \"Fire\", \"components\": [{\"type\": \"PelkAudio.AudioSetElement\", "
        << "\"id\": 11, \"fields\": {\"AudioClip\": {\"guid\": \"" << SoundGuid("pop") << "\"}, \"Volume\": 0.6}}]}\n"
        << "    ]\n  }\n}\n";
    return out.str();
}

const std::vector<PlaneModel>& PlaneModels() {
    static const std::vector<PlaneModel> models = {
        {"TinyJet", "TinyJet", 2.0, 0.6, {0.95, 0.3, 0.25}, {0.95, 0.8, 0.2}, {0.6, 0.85, 1}, 2},
        {"Cargo", "Cargo", 3.0, 0.9, {0.3, 0.55, 0.9}, {0.9, 0.9, 0.95}, {0.95, 0.95, 0.6}, 3, true},
    };
    return models;
}

bool WritePlanes(const std::filesystem::path& folder) {
    const std::vector<PlaneModel>& models = PlaneModels();
    bool ok = true;
    for (const PlaneModel& model : models) {
        const Animation idle = PlaneAnimation(model, "Idle", 8, 12, Bob, Level);
        const Animation jump = PlaneAnimation(model, "JumpOut", 8, 16, Hop, HopTilt);
        // Only the first model rolls by animation; the other turns its looks over by itself.
        const Animation roll = PlaneRollAnimation(model);
        const bool rolls = &model == &models.front();
        const Animation propeller = PlanePropellerAnimation(model);
        const Animation gear = PlaneGear(model);
        for (const Animation* a : {&idle, &jump, &roll, &propeller, &gear}) {
            if (a == &roll && !rolls) continue;
            // The legs draw their meshes directly: no animation asset.
            if (a != &gear) ok &= Write(folder / (a->name + ".settings"), SettingsFile(*a));
            ok &= Write(folder / (a->name + ".mesh"), MeshFile(*a));
            ok &= Write(folder / (a->name + ".mesh.meta"), "{ \"guid\": \"" + a->meshGuid + "\" }\n");
        }
        ok &= Write(folder / (model.name + ".template"),
                    PlaneTemplate(model, idle, jump, {rolls ? &roll : nullptr, propeller, gear}));
    }
    // The spawner's set: the first model held directly, the second by resource reference (loaded when needed).
    const std::string reference = Guid("plane-reference:" + models[1].name);
    ok &= Write(folder / (models[1].name + "Reference.settings"),
                "{\n    \"guid\": \"" + reference +
                    "\",\n    \"type\": \"PelkCore.Resources.ResourceReference\",\n    \"fields\": {\n        "
                    "\"m_Guid\": \"" +
                    Guid("plane-template:" + models[1].name) + "\"\n    }\n}\n");
    ok &= Write(folder / "PlaneSpawnSet.settings",
                "{\n    \"guid\": \"" + Guid("plane-spawn-set") +
                    "\",\n    \"type\": \"Aerivo.Flying.PlaneSpawnSet\",\n    \"fields\": {\n        \"m_Planes\": [\n"
                    "            {\"m_PlaneType\": \"" +
                    models[0].planeType + "\", \"m_Prefab\": {\"guid\": \"" + Guid("plane-template:" + models[0].name) +
                    "\"}},\n            {\"m_PlaneType\": \"" + models[1].planeType +
                    "\", \"m_Resource\": {\"guid\": \"" + reference + "\"}}\n        ]\n    }\n}\n");
    ok &= Write(folder / "Bullet.template", BulletTemplate());
    return ok;
}

// The interactive objects' animations. Loops: the bell cloud's swing, the apple tree's sway, the dropped apple's
// twinkle, the sparkle ring's spin and its glow. One-offs, which remove their object when they end: the tree's
// shake, the cake's crumbs and the sparkles that ride along with the plane.
Animation Named(const std::string& name, int framesPerSecond, double width, double height, int layers) {
    return {name,
            Guid("interactive-animation:" + name),
            Guid("interactive-animation-meshes:" + name),
            framesPerSecond,
            width,
            height,
            layers,
            {},
            {}};
}

Shape Merge(std::vector<Shape> shapes) {
    Shape merged{{}, {}, shapes.front().color};
    for (const Shape& s : shapes) {
        const int offset = static_cast<int>(merged.vertices.size());
        merged.vertices.insert(merged.vertices.end(), s.vertices.begin(), s.vertices.end());
        for (int index : s.triangles)
            merged.triangles.push_back(index + offset);
    }
    return merged;
}

const Rgba CloudWhite{0.97, 0.98, 1}, Gold{1, 0.8, 0.15}, Leaf{0.2, 0.6, 0.25}, Bark{0.45, 0.3, 0.15},
    AppleRed{0.9, 0.15, 0.15}, Sky{0.55, 0.8, 0.95}, Cream{1, 0.92, 0.75}, Pink{0.95, 0.5, 0.65};

Shape Cloud() {
    return Merge({Ellipse({-0.9, 0}, 0.8, 0.6, CloudWhite), Ellipse({0.9, 0}, 0.8, 0.6, CloudWhite),
                  Ellipse({0, 0.3}, 1.0, 0.8, CloudWhite)});
}

// A ring between two radii, as a band of quads.
Shape Ring(Point centre, double inner, double outer, Rgba color, int segments = 32) {
    Shape shape{{}, {}, color};
    for (int i = 0; i <= segments; ++i) {
        const double angle = 2 * Pi * i / segments;
        shape.vertices.push_back({centre.x + inner * std::cos(angle), centre.y + inner * std::sin(angle)});
        shape.vertices.push_back({centre.x + outer * std::cos(angle), centre.y + outer * std::sin(angle)});
        if (i == 0) continue;
        const int b = 2 * i;
        shape.triangles.insert(shape.triangles.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
    }
    return shape;
}

// The objects that carry the plane, and the fruit tree's fruit. The portal: a swirl that its spin part turns, a
// rim that its wobble part pulses, and the two one-off zaps (a flash folding in, and one opening out) whose first
// and last frames are empty, so they show nothing until played and nothing once over. The tornado's funnel sways and
// its debris circles. The bubble: a film that shimmers on its scale part, a shine on the part that turns toward the
// plane, and the little bubbles that jitter about it. The fruit is a pear with its leaf.
std::vector<Animation> CarrierAnimations() {
    std::vector<Animation> all;
    const Rgba Violet{0.55, 0.3, 0.85, 0.9}, Lilac{0.85, 0.7, 1, 0.9}, Glow{1, 0.95, 1, 0.85};

    Animation swirl = Named("TeleporterSwirl", 1, 2.4, 2.4, 2);
    std::vector<Shape> arms;
    for (int arm = 0; arm < 3; ++arm)
        for (int d = 0; d < 8; ++d) {
            const double r = 0.15 + 0.11 * d, angle = 2 * Pi * arm / 3 + 0.45 * d;
            arms.push_back(
                Ellipse({r * std::cos(angle), r * std::sin(angle)}, 0.07 + 0.01 * d, 0.07 + 0.01 * d, Lilac, 10));
        }
    swirl.frames.push_back({Add(swirl, Ellipse({0, 0}, 1.0, 1.0, Violet, 48)), Add(swirl, Merge(arms))});
    all.push_back(swirl);

    Animation rim = Named("TeleporterRim", 1, 2.6, 2.6, 1);
    rim.frames.push_back({Add(rim, Ring({0, 0}, 0.95, 1.15, Lilac, 48))});
    all.push_back(rim);

    for (const bool in : {true, false}) {
        Animation zap = Named(in ? "TeleporterZapIn" : "TeleporterZapOut", 12, 3, 3, 1);
        zap.frames.push_back({0});
        for (int f = 0; f < 6; ++f) {
            const double grow = in ? 1 - f / 6.0 : (f + 1) / 6.0;
            zap.frames.push_back({Add(zap, Star({0, 0}, 1.3 * grow, 0.3 * grow, 8, 0.3 * f, Glow))});
        }
        zap.frames.push_back({0});
        all.push_back(zap);
    }

    const Rgba Wind{0.75, 0.8, 0.85, 0.8}, Dust{0.5, 0.45, 0.4};
    Animation funnel = Named("TornadoSpin", 12, 5, 8, 2);
    for (int f = 0; f < 8; ++f) {
        std::vector<Shape> bands, debris;
        for (int b = 0; b < 7; ++b) {
            const double y = 0.5 + 1.0 * b, sway = 0.2 * std::sin(2 * Pi * f / 8 + 0.6 * b);
            bands.push_back(Ellipse({sway, y}, 0.4 + 0.3 * b, 0.35, Wind, 24));
        }
        for (int d = 0; d < 4; ++d) {
            const double angle = 2 * Pi * (f / 8.0 + d / 4.0), y = 1.5 + 1.2 * d;
            debris.push_back(
                Ellipse({(0.6 + 0.3 * d) * std::cos(angle), y + 0.2 * std::sin(angle)}, 0.1, 0.1, Dust, 8));
        }
        funnel.frames.push_back({Add(funnel, Merge(bands)), Add(funnel, Merge(debris))});
    }
    all.push_back(funnel);

    const Rgba Film{0.6, 0.85, 1, 0.3}, Sheen{0.85, 0.7, 1, 0.45}, Shine{1, 1, 1, 0.8};
    Animation film = Named("BubbleFilm", 8, 1.2, 1.2, 2);
    const int body = Add(film, Ellipse({0, 0}, 0.5, 0.5, Film, 48));
    for (int f = 0; f < 6; ++f) {
        const double turn = 2 * Pi * f / 6;
        film.frames.push_back(
            {body, Add(film, Ring({0.02 * std::cos(turn), 0.02 * std::sin(turn)}, 0.45, 0.5, Sheen, 48))});
    }
    all.push_back(film);

    Animation shine = Named("BubbleShine", 1, 1.2, 1.2, 1);
    shine.frames.push_back({Add(
        shine, Merge({Ellipse({0.28, 0.18}, 0.1, 0.06, Shine, 16), Ellipse({0.36, 0.02}, 0.04, 0.04, Shine, 8)}))});
    all.push_back(shine);

    Animation sparkle = Named("BubbleSparkle", 1, 0.3, 0.3, 1);
    sparkle.frames.push_back(
        {Add(sparkle, Merge({Ring({0, 0}, 0.09, 0.12, Sheen, 16), Ellipse({0.04, 0.04}, 0.025, 0.025, Shine, 8)}))});
    all.push_back(sparkle);

    const Rgba Pear{0.75, 0.85, 0.2}, Stalk{0.45, 0.3, 0.15};
    // A one-off of two seconds: the fruit's template removes it when it ends.
    Animation fruit = Named("FruitFall", 12, 0.8, 0.8, 2);
    const int pear = Add(fruit, Merge({Ellipse({0, -0.1}, 0.25, 0.22, Pear), Ellipse({0, 0.1}, 0.15, 0.16, Pear)}));
    const int leaf =
        Add(fruit,
            Merge({Rectangle({-0.02, 0.22}, {0.02, 0.34}, Stalk), Ellipse({0.1, 0.3}, 0.08, 0.04, {0.2, 0.6, 0.25})}));
    for (int f = 0; f < 24; ++f)
        fruit.frames.push_back({pear, leaf});
    all.push_back(fruit);
    return all;
}

std::vector<Animation> InteractiveAnimations() {
    std::vector<Animation> all;

    Animation bell = Named("BellCloudIdle", 12, 3.6, 3.2, 2);
    const int cloud = Add(bell, Cloud());
    for (int f = 0; f < 8; ++f) {
        const double swing = 0.35 * std::sin(2 * Pi * f / 8);
        bell.frames.push_back(
            {cloud, Add(bell, Polygon({{-0.35, 0}, {0.35, 0}, {0.2, 0.6}, {-0.2, 0.6}}, {0, -1.2}, swing, 1, Gold))});
    }
    all.push_back(bell);

    for (const bool drop : {false, true}) {
        Animation tree = Named(drop ? "AppleTreeDrop" : "AppleTreeIdle", 12, 2.4, 3.2, 2);
        const int trunk = Add(tree, Rectangle({-0.18, -1.6}, {0.18, 0}, Bark));
        const int frames = drop ? 6 : 8;
        for (int f = 0; f < frames; ++f) {
            const double sway = drop ? 0.25 * std::sin(Pi * f / 1.5) * (1 - f / 6.0) : 0.05 * std::sin(2 * Pi * f / 8);
            tree.frames.push_back({trunk, Add(tree, Merge({Ellipse({sway, 0.6}, 1.1, 0.9, Leaf),
                                                           Ellipse({sway - 0.4, 0.4}, 0.12, 0.12, AppleRed),
                                                           Ellipse({sway + 0.5, 0.8}, 0.12, 0.12, AppleRed)}))});
        }
        all.push_back(tree);
    }

    Animation apple = Named("AppleTwinkle", 8, 1, 1, 2);
    const int fruit = Add(apple, Ellipse({0, 0}, 0.25, 0.25, AppleRed));
    for (int f = 0; f < 4; ++f)
        apple.frames.push_back({fruit, Add(apple, Star({0.2, 0.25}, 0.12 + 0.05 * (f % 2), 0.05, 4, 0.4 * f, Gold))});
    all.push_back(apple);

    Animation cake = Named("CakeBody", 1, 2, 1.6, 2);
    cake.frames.push_back(
        {Add(cake, Rectangle({-0.9, -0.6}, {0.9, 0.4}, Cream)),
         Add(cake, Strip(
                       -0.9, 0.9, 0.12, [](double x) { return 0.45 + 0.05 * std::cos(6 * x); }, Pink))});
    all.push_back(cake);

    Animation bite = Named("CakeBite", 1, 0.8, 0.8, 1);
    bite.frames.push_back({Add(bite, Ellipse({0, 0}, 0.4, 0.4, Sky))});
    all.push_back(bite);

    Animation crumbs = Named("CrumbBurst", 12, 2, 2, 1);
    for (int f = 0; f < 6; ++f) {
        std::vector<Shape> dots;
        const double out = 0.2 + 0.15 * f, size = 0.1 * (1 - f / 6.0);
        for (int d = 0; d < 6; ++d)
            dots.push_back(
                Ellipse({out * std::cos(Pi * d / 3), out * std::sin(Pi * d / 3) - 0.05 * f}, size, size, {1, 1, 1}, 8));
        crumbs.frames.push_back({Add(crumbs, Merge(dots))});
    }
    all.push_back(crumbs);

    Animation ring = Named("RingSpin", 12, 3, 3, 2);
    std::vector<Shape> band;
    for (int d = 0; d < 16; ++d)
        band.push_back(Ellipse({1.2 * std::cos(Pi * d / 8), 1.2 * std::sin(Pi * d / 8)}, 0.12, 0.12, Gold, 8));
    const int hoop = Add(ring, Merge(band));
    for (int f = 0; f < 8; ++f) {
        std::vector<Shape> stars;
        for (int k = 0; k < 3; ++k) {
            const double angle = 2 * Pi * (f / 8.0 + k / 3.0);
            stars.push_back(Star({1.2 * std::cos(angle), 1.2 * std::sin(angle)}, 0.3, 0.12, 5, angle, {1, 1, 1}));
        }
        ring.frames.push_back({hoop, Add(ring, Merge(stars))});
    }
    all.push_back(ring);

    Animation glow = Named("RingGlow", 8, 3.6, 3.6, 1);
    for (int f = 0; f < 4; ++f)
        glow.frames.push_back({Add(glow, Ellipse({0, 0}, 1.5 + 0.1 * f, 1.5 + 0.1 * f, {1, 0.95, 0.6, 0.35}, 48))});
    all.push_back(glow);

    Animation ride = Named("SparkleTrail", 12, 2, 2, 1);
    for (int f = 0; f < 8; ++f) {
        std::vector<Shape> trail;
        for (int k = 0; k < 3; ++k)
            trail.push_back(
                Star({-0.3 * k - 0.1 * f, 0.2 * std::sin(f + k)}, 0.25 * (1 - f / 8.0), 0.1, 4, 0.3 * f, Gold));
        ride.frames.push_back({Add(ride, Merge(trail))});
    }
    all.push_back(ride);

    // The course's coin turns about its upright axis: its face narrows to the rim and widens again.
    Animation coin = Named("CoinSpin", 12, 0.8, 0.8, 2);
    for (int f = 0; f < 8; ++f) {
        const double width = 0.05 + 0.3 * std::fabs(std::cos(Pi * f / 8));
        coin.frames.push_back({Add(coin, Ellipse({0, 0}, width, 0.35, Gold)),
                               Add(coin, Ellipse({0, 0}, 0.6 * width, 0.22, {1, 0.9, 0.45}))});
    }
    all.push_back(coin);

    // The meteor's rock with its flickering tail above it: the meteor points its up axis back along its path.
    const Rgba Rock{0.45, 0.35, 0.3}, Flame{1, 0.55, 0.1, 0.85};
    Animation meteor = Named("MeteorBurn", 12, 1.6, 3.2, 2);
    const int rock =
        Add(meteor, Polygon({{-0.5, -0.1}, {-0.3, 0.4}, {0.2, 0.5}, {0.55, 0.05}, {0.3, -0.45}, {-0.25, -0.5}},
                            {0, -1.0}, 0, 1, Rock));
    for (int f = 0; f < 6; ++f) {
        const double flicker = 0.15 * std::sin(2 * Pi * f / 6);
        meteor.frames.push_back(
            {Add(meteor, Polygon({{-0.45, -1.0}, {0.45, -1.0}, {0.1 + flicker, 1.5}, {-0.1 + flicker, 1.5}}, {0, 0}, 0,
                                 1, Flame)),
             rock});
    }
    all.push_back(meteor);

    // The interceptor: a round little flyer flapping its wings.
    const Rgba Slate{0.35, 0.4, 0.55};
    Animation flyer = Named("InterceptorFlap", 12, 2, 1.6, 2);
    const int flyerBody =
        Add(flyer, Merge({Ellipse({0, 0}, 0.5, 0.4, Slate), Ellipse({0.25, 0.1}, 0.1, 0.1, {1, 1, 1})}));
    for (int f = 0; f < 6; ++f) {
        const double lift = 0.5 * std::sin(2 * Pi * f / 6);
        flyer.frames.push_back({Add(flyer, Merge({Triangle({-0.1, 0.1}, {-0.9, 0.2 + lift}, {-0.6, -0.1}, Slate),
                                                  Triangle({0.1, 0.1}, {0.9, 0.2 + lift}, {0.6, -0.1}, Slate)})),
                                flyerBody});
    }
    all.push_back(flyer);
    // The flock's birds in two plumages, beak to +x: a body and a flapping wing.
    const Rgba Orange{1, 0.55, 0.1}, Blue{0.25, 0.4, 0.85}, Red{0.85, 0.15, 0.2}, Grey{0.55, 0.55, 0.6},
        Green{0.3, 0.7, 0.35};
    for (const bool yellow : {false, true}) {
        const Rgba plumage = yellow ? Gold : Sky;
        const Rgba wingColour = yellow ? Orange : Blue;
        Animation bird = Named(yellow ? "BirdFlapYellow" : "BirdFlapBlue", 12, 1, 1, 2);
        const int body = Add(bird, Merge({Ellipse({0, 0}, 0.35, 0.2, plumage),
                                          Polygon({{0.3, 0.06}, {0.3, -0.06}, {0.48, 0}}, {0, 0}, 0, 1, plumage)}));
        for (int f = 0; f < 6; ++f) {
            const double tip = 0.45 * std::cos(2 * Pi * f / 6);
            bird.frames.push_back(
                {body, Add(bird, Polygon({{-0.2, 0.02}, {0.1, 0.02}, {-0.1, tip}}, {0, 0}, 0, 1, wingColour))});
        }
        all.push_back(bird);
    }

    // The jetpack gnome flying nose to +x: body, face, hat, and the jetpack with its flickering flame.
    Animation jet = Named("JetpackGnomeFly", 12, 1.4, 1.4, 4);
    const int jetBody = Add(jet, Ellipse({0, -0.15}, 0.25, 0.3, Blue));
    const int jetFace = Add(jet, Ellipse({0.05, 0.25}, 0.18, 0.16, Cream));
    const int jetHat = Add(jet, Polygon({{-0.18, 0.35}, {0.2, 0.35}, {-0.05, 0.75}}, {0, 0}, 0, 1, Red));
    for (int f = 0; f < 4; ++f) {
        const double flame = 0.25 + 0.08 * (f % 2);
        jet.frames.push_back(
            {jetBody, jetFace, jetHat,
             Add(jet, Merge({Rectangle({-0.45, -0.35}, {-0.2, 0.1}, Grey),
                             Polygon({{-0.42, -0.35}, {-0.23, -0.35}, {-0.33, -0.35 - flame}}, {0, 0}, 0, 1, Grey)}))});
    }
    all.push_back(jet);

    // The parachuting gnome: a canopy that breathes, and the gnome hanging below it.
    Animation chute = Named("ParachutingGnomeSway", 8, 2, 2.4, 4);
    const int chuteBody = Add(chute, Ellipse({0, -0.6}, 0.22, 0.28, Blue));
    const int chuteFace = Add(chute, Ellipse({0, -0.25}, 0.17, 0.15, Cream));
    const int chuteHat = Add(chute, Polygon({{-0.17, -0.15}, {0.17, -0.15}, {0, 0.15}}, {0, 0}, 0, 1, Red));
    for (int f = 0; f < 4; ++f) {
        const double breathe = 1 + 0.05 * std::sin(2 * Pi * f / 4);
        chute.frames.push_back({Add(chute, Merge({Ellipse({0, 0.75}, 0.9 * breathe, 0.4, Pink),
                                                  Rectangle({-0.72, 0.2}, {-0.68, 0.75}, Pink),
                                                  Rectangle({0.68, 0.2}, {0.72, 0.75}, Pink)})),
                                chuteBody, chuteFace, chuteHat});
    }
    all.push_back(chute);

    // Parker, nose to +x: a round flyer with a spinning propeller on its nose.
    Animation parker = Named("ParkerFly", 12, 1.6, 1.2, 2);
    const int parkerBody = Add(parker, Merge({Ellipse({0, 0}, 0.45, 0.3, Green),
                                              Polygon({{-0.4, 0}, {-0.7, 0.25}, {-0.65, -0.1}}, {0, 0}, 0, 1, Green)}));
    for (int f = 0; f < 4; ++f) {
        const double blade = 0.35 * std::cos(Pi * f / 4);
        parker.frames.push_back({parkerBody, Add(parker, Rectangle({0.46, -std::fabs(blade) - 0.03},
                                                                   {0.52, std::fabs(blade) + 0.03}, Gold))});
    }
    all.push_back(parker);

    // The bounce hazard's rock (its body spins it) and the water balloon wobbling as it falls.
    Animation hazard = Named("RockLook", 1, 1.4, 1.4, 1);
    hazard.frames.push_back(
        {Add(hazard, Polygon({{-0.55, -0.15}, {-0.35, 0.45}, {0.15, 0.6}, {0.6, 0.2}, {0.45, -0.45}, {-0.2, -0.6}},
                             {0, 0}, 0, 1, {0.5, 0.45, 0.42}))});
    all.push_back(hazard);

    const Rgba Water{0.35, 0.65, 0.95};
    Animation balloon = Named("WaterBalloonWobble", 8, 1.4, 1.6, 2);
    const int knot = Add(balloon, Triangle({0, -0.55}, {-0.1, -0.7}, {0.1, -0.7}, Water));
    for (int f = 0; f < 4; ++f) {
        const double squash = 0.05 * std::sin(2 * Pi * f / 4);
        balloon.frames.push_back({Add(balloon, Ellipse({0, 0}, 0.5 + squash, 0.55 - squash, Water)), knot});
    }
    all.push_back(balloon);

    // The ball the plane sets spinning: at rest, spinning up (its stripes blur in), spinning, and settling.
    const Rgba BallRed{0.9, 0.25, 0.2}, BallWhite{1, 1, 1};
    for (const auto& [name, frames] :
         std::vector<std::pair<std::string, int>>{{"BallIdle", 1}, {"BallIn", 4}, {"BallLoop", 4}, {"BallOut", 4}}) {
        Animation ball = Named(name, 12, 1.2, 1.2, 2);
        const int face = Add(ball, Ellipse({0, 0}, 0.5, 0.5, BallRed));
        for (int f = 0; f < frames; ++f) {
            const double blur = name == "BallLoop"  ? 1
                                : name == "BallIn"  ? (f + 1) / 4.0
                                : name == "BallOut" ? 1 - (f + 1) / 4.0
                                                    : 0;
            ball.frames.push_back(
                {face, Add(ball, Rectangle({-0.45, -0.08 - 0.12 * blur}, {0.45, 0.08 + 0.12 * blur}, BallWhite))});
        }
        all.push_back(ball);
    }

    // The star hanging in the sky, twinkling: five points that swell and ease back.
    Animation star = Named("StarTwinkle", 8, 1.2, 1.2, 1);
    for (int f = 0; f < 4; ++f) {
        const double swell = 1 + 0.08 * std::sin(2 * Pi * f / 4);
        star.frames.push_back({Add(star, Star({0, 0}, 0.55 * swell, 0.24 * swell, 5, Pi / 2, Gold))});
    }
    all.push_back(star);

    // The singing flower sways on its stem; its notes come in four shapes: a crotchet, a quaver, a pair of
    // beamed quavers and a minim (open head).
    Animation flower = Named("SingingFlowerSway", 8, 1.6, 2.4, 2);
    const int stem =
        Add(flower, Merge({Rectangle({-0.05, -1.2}, {0.05, 0.3}, Leaf), Ellipse({0.3, -0.6}, 0.25, 0.1, Leaf),
                           Ellipse({-0.3, -0.3}, 0.25, 0.1, Leaf)}));
    for (int f = 0; f < 6; ++f) {
        const double sway = 0.06 * std::sin(2 * Pi * f / 6);
        flower.frames.push_back({stem, Add(flower, Merge({Star({sway, 0.6}, 0.65, 0.35, 6, sway, Pink),
                                                          Ellipse({sway, 0.6}, 0.25, 0.25, Gold)}))});
    }
    all.push_back(flower);

    const Rgba Ink{0.2, 0.15, 0.35};
    const Shape head = Ellipse({-0.1, -0.3}, 0.16, 0.12, Ink);
    const Shape stalk = Rectangle({0.03, -0.3}, {0.07, 0.35}, Ink);
    const std::vector<Shape> shapes = {
        Merge({head, stalk}), Merge({head, stalk, Triangle({0.07, 0.35}, {0.3, 0.1}, {0.07, 0.2}, Ink)}),
        Merge({head, stalk, Ellipse({0.3, -0.25}, 0.16, 0.12, Ink), Rectangle({0.43, -0.25}, {0.47, 0.35}, Ink),
               Rectangle({0.03, 0.27}, {0.47, 0.35}, Ink)}),
        Merge({head, Ellipse({-0.1, -0.3}, 0.08, 0.05, {1, 1, 1}), stalk})};
    for (int i = 0; i < static_cast<int>(shapes.size()); ++i) {
        Animation note = Named("MusicNote" + std::to_string(i), 1, 0.8, 0.8, 1);
        note.frames.push_back({Add(note, shapes[i])});
        all.push_back(note);
    }

    // The waving tower, standing on its origin: a tapering shaft, the pod near its top and the antenna with its
    // light. "CNTowerIdle" blinks the light; the one-off "CNTowerHit" jolts the tower and lets it settle; the loop
    // "CNTowerLoop" sways it from side to side, its wave.
    {
        const Rgba Concrete{0.78, 0.76, 0.72}, Pod{0.35, 0.55, 0.85}, Beacon{0.95, 0.2, 0.2};
        auto towerFrame = [&](Animation& a, double lean, bool lit) {
            const double c = std::cos(lean), s = std::sin(lean);
            auto at = [&](double x, double y) { return Point{c * x - s * y, s * x + c * y}; };
            const Point pod = at(0, 6.5), tip = at(0, 11.3);
            a.frames.push_back(
                {Add(a, Polygon({{-0.55, 0}, {0.55, 0}, {0.16, 9.5}, {-0.16, 9.5}}, {0, 0}, lean, 1, Concrete)),
                 Add(a, Merge({Polygon({{-0.9, 0}, {0.9, 0}, {0.6, 0.5}, {-0.6, 0.5}}, pod, lean, 1, Pod),
                               Polygon({{-0.45, 0.6}, {0.45, 0.6}, {0.3, 1.0}, {-0.3, 1.0}}, pod, lean, 1, Pod)})),
                 Add(a, Polygon({{-0.05, 9.5}, {0.05, 9.5}, {0.03, 11.2}, {-0.03, 11.2}}, {0, 0}, lean, 1, Concrete)),
                 Add(a, Ellipse(tip, 0.14, 0.14, lit ? Beacon : Rgba{0.5, 0.25, 0.25}, 12))});
        };
        Animation idle = Named("CNTowerIdle", 4, 2, 12, 4);
        for (int f = 0; f < 4; ++f)
            towerFrame(idle, 0, f == 0);
        all.push_back(idle);
        Animation hit = Named("CNTowerHit", 12, 2.4, 12, 4);
        for (int f = 0; f < 8; ++f)
            towerFrame(hit, 0.08 * std::sin(Pi * f / 2) * (1 - f / 8.0), true);
        all.push_back(hit);
        Animation wave = Named("CNTowerLoop", 8, 3, 12, 4);
        for (int f = 0; f < 8; ++f)
            towerFrame(wave, 0.07 * std::sin(2 * Pi * f / 8), f % 2 == 0);
        all.push_back(wave);
    }

    // The pinata cloud: the cloud, the rope hanging from the cloud's underside (its origin at the top, so that a
    // shorter local y pulls it up toward the cloud) and the pinata, a pink star with a golden middle swinging below
    // its hook.
    {
        Animation cloudBody = Named("PinataCloudIdle", 1, 3.6, 2.2, 1);
        cloudBody.frames.push_back({Add(cloudBody, Cloud())});
        all.push_back(cloudBody);
        Animation rope = Named("PinataRope", 1, 0.2, 2, 1);
        rope.frames.push_back({Add(rope, Rectangle({-0.03, -2}, {0.03, 0}, Bark))});
        all.push_back(rope);
        Animation pinata = Named("PinataSwing", 8, 1.6, 1.8, 3);
        for (int f = 0; f < 8; ++f) {
            const double swing = 0.2 * std::sin(2 * Pi * f / 8);
            const Point body{0.7 * std::sin(swing), -0.7 * std::cos(swing)};
            pinata.frames.push_back(
                {Add(pinata, Polygon({{-0.02, 0}, {0.02, 0}, {body.x + 0.02, body.y}, {body.x - 0.02, body.y}}, {0, 0},
                                     0, 1, Bark)),
                 Add(pinata, Star(body, 0.65, 0.38, 6, swing, Pink)), Add(pinata, Ellipse(body, 0.3, 0.3, Gold, 16))});
        }
        all.push_back(pinata);
    }

    // The cloud monster: a puffy body that breathes, gathers itself, bulges as it drops and settles back, and a
    // face of its own (eyes and mouth) that blinks and, on a hit, winds up and winces, 40 frames of which the
    // monster shows the second part.
    {
        const Rgba Storm{0.78, 0.82, 0.9};
        const auto body = [&](double swell, double sag, Rgba colour) {
            return Merge({Ellipse({-1.0, -0.1 - sag}, 0.8 * swell, 0.6 * swell, colour),
                          Ellipse({1.0, -0.1 - sag}, 0.8 * swell, 0.6 * swell, colour),
                          Ellipse({0, 0.25}, 1.1 * swell, 0.85 * swell, colour),
                          Ellipse({0, -0.45 - 1.5 * sag}, 0.9 * swell, 0.4 + sag, colour)});
        };
        const auto mix = [&](double t) {
            return Rgba{CloudWhite.r + (Storm.r - CloudWhite.r) * t, CloudWhite.g + (Storm.g - CloudWhite.g) * t,
                        CloudWhite.b + (Storm.b - CloudWhite.b) * t};
        };
        Animation idle = Named("CloudMonsterIdle", 8, 4.2, 3, 1);
        for (int f = 0; f < 8; ++f)
            idle.frames.push_back({Add(idle, body(1 + 0.03 * std::sin(2 * Pi * f / 8), 0, CloudWhite))});
        all.push_back(idle);
        // In gathers and darkens, the drop bulges downwards and back, out settles and brightens again.
        for (const auto& [name, from, to] : std::vector<std::tuple<std::string, double, double>>{
                 {"CloudMonsterDropIn", 0, 1}, {"CloudMonsterDropOut", 1, 0}}) {
            Animation clip = Named(name, 12, 4.2, 3.4, 1);
            for (int f = 0; f < 6; ++f) {
                const double t = from + (to - from) * f / 5.0;
                clip.frames.push_back({Add(clip, body(1 + 0.06 * t, 0.05 * t, mix(t)))});
            }
            all.push_back(clip);
        }
        Animation drop = Named("CloudMonsterDrop", 12, 4.2, 3.6, 1);
        for (int f = 0; f < 6; ++f)
            drop.frames.push_back({Add(drop, body(1.06, 0.05 + 0.2 * std::sin(Pi * f / 5), mix(1)))});
        all.push_back(drop);

        const auto eyes = [&](double open) {
            return Merge({Ellipse({-0.4, 0.2}, 0.14, 0.02 + 0.16 * open, Ink, 16),
                          Ellipse({0.4, 0.2}, 0.14, 0.02 + 0.16 * open, Ink, 16)});
        };
        const auto mouth = [&](double grimace) {
            return Strip(
                -0.3 - 0.1 * grimace, 0.3 + 0.1 * grimace, 0.04 + 0.03 * grimace,
                [grimace](double x) { return -0.25 + (0.6 - 1.4 * grimace) * x * x; }, Ink);
        };
        Animation face = Named("CloudMonsterFace", 8, 1.4, 1, 2);
        const int smile = Add(face, mouth(0));
        for (int f = 0; f < 8; ++f)
            face.frames.push_back({Add(face, eyes(f == 6 ? 0 : 1)), smile});
        all.push_back(face);
        // The wind-up holds still; the wince squeezes the eyes and turns the mouth over, then eases out.
        Animation hit = Named("CloudMonsterHit", 24, 1.6, 1.2, 2);
        const int windUpEyes = Add(hit, eyes(1.2)), windUpMouth = Add(hit, mouth(0.3));
        for (int f = 0; f < 18; ++f)
            hit.frames.push_back({windUpEyes, windUpMouth});
        for (int f = 18; f < 40; ++f) {
            const double wince = std::sin(Pi * (f - 18) / 22.0);
            hit.frames.push_back({Add(hit, eyes(1 - wince)), Add(hit, mouth(wince))});
        }
        all.push_back(hit);
    }
    for (Animation& carrier : CarrierAnimations())
        all.push_back(std::move(carrier));
    // The scenery that answers the plane: the whale, the mud puddle, the volcano and its puffs, the balloon.
    {
        // The whale: rocking in the sea at rest, flinching when hit (once), blowing with its spout open, and the
        // crown of spray on top of its water column.
        const Rgba WhaleBlue{0.3, 0.45, 0.75}, Belly{0.8, 0.88, 0.95}, Eye{0.1, 0.1, 0.15}, Spray{0.75, 0.9, 1, 0.9};
        const auto whale = [&](Animation& a, double tilt, double squash, bool blowing) {
            std::vector<Shape> parts = {Ellipse({0, 0}, 1.6 * (1 + squash), 0.8 * (1 - squash), WhaleBlue),
                                        Ellipse({0.2, -0.35 * (1 - squash)}, 1.1, 0.3, Belly),
                                        Polygon({{0, 0}, {0.7, 0.5}, {0.7, -0.5}}, {-1.5, 0.1}, tilt, 1, WhaleBlue),
                                        Ellipse({0.9, 0.15}, 0.09, blowing ? 0.04 : 0.09, Eye, 12)};
            if (blowing) parts.push_back(Ellipse({0.3, 0.8 * (1 - squash)}, 0.2, 0.08, Spray, 12));
            return Add(a, Merge(parts));
        };
        Animation idle = Named("WhaleIdle", 8, 3.6, 2, 1);
        for (int f = 0; f < 8; ++f)
            idle.frames.push_back({whale(idle, 0.2 * std::sin(2 * Pi * f / 8), 0, false)});
        all.push_back(idle);
        Animation hit = Named("WhaleHit", 12, 3.6, 2, 1);
        for (int f = 0; f < 6; ++f)
            hit.frames.push_back({whale(hit, 0.4, 0.2 * std::cos(Pi * f / 5) * (1 - f / 6.0), false)});
        all.push_back(hit);
        Animation loop = Named("WhaleLoop", 8, 3.6, 2, 1);
        for (int f = 0; f < 4; ++f)
            loop.frames.push_back({whale(loop, 0.1 * std::sin(2 * Pi * f / 4), 0.03 * std::sin(2 * Pi * f / 4), true)});
        all.push_back(loop);
        Animation crown = Named("WhaleSpray", 12, 1.6, 1, 1);
        for (int f = 0; f < 4; ++f) {
            const double burst = 1 + 0.15 * std::sin(2 * Pi * f / 4);
            crown.frames.push_back({Add(crown, Merge({Ellipse({0, 0}, 0.5 * burst, 0.25, Spray),
                                                      Ellipse({-0.45 * burst, 0.15}, 0.15, 0.12, Spray, 12),
                                                      Ellipse({0.45 * burst, 0.15}, 0.15, 0.12, Spray, 12)}))});
        }
        all.push_back(crown);

        // The mud puddle: a flat brown pool with a few bubbles.
        const Rgba Mud{0.45, 0.3, 0.18}, MudLight{0.6, 0.42, 0.26};
        Animation puddle = Named("MudPuddleIdle", 4, 3, 1.4, 1);
        for (int f = 0; f < 2; ++f)
            puddle.frames.push_back(
                {Add(puddle, Merge({Ellipse({0, 0}, 1.4, 0.5, Mud), Ellipse({-0.5, 0.1}, 0.4, 0.15, MudLight),
                                    Ellipse({0.6 - 0.2 * f, 0.05}, 0.1 + 0.04 * f, 0.08 + 0.03 * f, MudLight, 12)}))});
        all.push_back(puddle);

        // The volcano smoulders at rest and rumbles (once) as it shoots a puff; its puffs are round, tall or have a
        // face, and burst into small puffs that swell and fade (once).
        const Rgba VolcanoRock{0.45, 0.35, 0.3}, Lava{1, 0.45, 0.1}, Smoke{0.85, 0.85, 0.88, 0.95};
        for (const bool rumble : {false, true}) {
            Animation volcano = Named(rumble ? "VolcanoRumble" : "VolcanoIdle", 12, 4, 3, 2);
            const int cone =
                Add(volcano, Polygon({{-2, -1.5}, {2, -1.5}, {0.6, 1.2}, {-0.6, 1.2}}, {0, 0}, 0, 1, VolcanoRock));
            const int frames = rumble ? 6 : 4;
            for (int f = 0; f < frames; ++f) {
                const double heat = rumble ? 0.3 * (1 - f / 6.0) : 0.05 * std::sin(2 * Pi * f / 4);
                volcano.frames.push_back({cone, Add(volcano, Ellipse({0, 1.2}, 0.55 + heat, 0.15 + heat / 2, Lava))});
            }
            all.push_back(volcano);
        }
        const auto puff = [&](const std::string& name, double rx, double ry, bool face) {
            Animation a = Named(name, 1, 2 * rx + 0.4, 2 * ry + 0.4, 1);
            std::vector<Shape> parts = {Ellipse({0, 0}, rx, ry, Smoke),
                                        Ellipse({-rx * 0.6, -ry * 0.3}, rx * 0.5, ry * 0.5, Smoke),
                                        Ellipse({rx * 0.6, -ry * 0.3}, rx * 0.5, ry * 0.5, Smoke)};
            if (face) {
                parts.push_back(Ellipse({-0.3, 0.15}, 0.1, 0.14, Eye, 12));
                parts.push_back(Ellipse({0.3, 0.15}, 0.1, 0.14, Eye, 12));
                parts.push_back(Ellipse({0, -0.3}, 0.2, 0.1, Eye, 12));
            }
            a.frames.push_back({Add(a, Merge(parts))});
            all.push_back(a);
        };
        puff("VolcanoPuffRound", 1, 0.9, false);
        puff("VolcanoPuffTall", 0.8, 1.2, false);
        puff("VolcanoPuffFace", 1, 1, true);
        Animation small = Named("VolcanoSmallPuff", 12, 1.2, 1.2, 1);
        for (int f = 0; f < 8; ++f) {
            const double r = 0.25 + 0.3 * f / 7.0;
            small.frames.push_back(
                {Add(small, Ellipse({0, 0.05 * f}, r, r, {Smoke.r, Smoke.g, Smoke.b, 0.9 * (1 - f / 8.0)}))});
        }
        all.push_back(small);

        // The balloon: bobbing on its string, and its pop (once): torn rags flying apart.
        const Rgba Rubber{0.3, 0.75, 0.45}, Shine{0.85, 1, 0.9}, Thread{0.3, 0.3, 0.3};
        Animation bob = Named("SkyBalloonIdle", 8, 1.4, 2.4, 1);
        for (int f = 0; f < 8; ++f) {
            const double y = 0.06 * std::sin(2 * Pi * f / 8);
            bob.frames.push_back({Add(
                bob, Merge({Ellipse({0, 0.4 + y}, 0.5, 0.6, Rubber), Ellipse({-0.18, 0.65 + y}, 0.08, 0.13, Shine, 12),
                            Triangle({-0.08, -0.25 + y}, {0, -0.15 + y}, {0.08, -0.25 + y}, Rubber),
                            Rectangle({-0.01, -1.1}, {0.01, -0.25 + y}, Thread)}))});
        }
        all.push_back(bob);
        Animation pop = Named("SkyBalloonPop", 16, 1.4, 2.4, 1);
        for (int f = 0; f < 6; ++f) {
            const double spread = 0.3 + 0.15 * f;
            std::vector<Shape> rags;
            for (int i = 0; i < 5; ++i) {
                const double angle = 2 * Pi * i / 5 + 0.3;
                rags.push_back(Polygon({{0, 0}, {0.15, 0.05}, {0.05, 0.18}},
                                       {spread * std::cos(angle), 0.4 + spread * std::sin(angle)}, angle + f * 0.5,
                                       1 - f / 8.0, Rubber));
            }
            pop.frames.push_back({Add(pop, Merge(rags))});
        }
        all.push_back(pop);
    }
    return all;
}

bool WriteAnimations(const std::filesystem::path& folder, const std::vector<Animation>& animations) {
    bool ok = true;
    for (const Animation& a : animations) {
        ok &= Write(folder / (a.name + ".settings"), SettingsFile(a));
        ok &= Write(folder / (a.name + ".mesh"), MeshFile(a));
        ok &= Write(folder / (a.name + ".mesh.meta"), "{ \"guid\": \"" + a.meshGuid + "\" }\n");
    }
    return ok;
}

// The passengers: five characters drawn alike in their own colours, each a rounded body with eyes, a mouth and an
// arm. Every animation is a short run of poses; the poses are the meshes of the character's mesh file.
struct Pose {
    double height = 1; // body height factor (squashed below 1)
    double lean = 0;   // radians, positive leans back
    double lift = 0;   // hop above the ground
    double eyes = 1;   // eye opening (0 shut)
    double smile = 0;  // mouth curve, negative frowns
    bool open = false; // mouth open
    double arm = -1;   // arm angle in radians; negative: no raised arm
};

const std::vector<Pose>& PassengerPoses() {
    static const std::vector<Pose> poses = {
        {},                            // 0 stand
        {1, 0, 0, 0.1},                // 1 blink
        {1, 0, 0, 1, 0.4, false, 2.2}, // 2 wave up
        {1, 0, 0, 1, 0.4, false, 1.5}, // 3 wave down
        {0.8},                         // 4 squashed
        {1.15, 0, 0.2, 1, 0.3},        // 5 stretched up
        {1, 0.25},                     // 6 leaning back
        {1, -0.25},                    // 7 leaning forward
        {1, 0, 0, 1, 0.8, true},       // 8 grin
        {1.05, 0, 0, 1.4, -0.2, true}, // 9 wide-eyed
        {1, 0.15, 0, 0.5, -0.1},       // 10 dizzy left
        {1, -0.15, 0, 0.5, -0.1},      // 11 dizzy right
        {0.5, 0, 0, 0.2, -0.3, true},  // 12 splatted flat
        {1, 0, 0, 0.3, 0, true},       // 13 yawning
    };
    return poses;
}

struct PassengerClip {
    std::string name;
    std::vector<int> poses;
    bool loop = false;
};

// The names the passenger's states show, their in, loop and out parts, and the speed transition.
const std::vector<PassengerClip>& GroundClips() {
    static const std::vector<PassengerClip> clips = {
        {"StandIdle", {0, 0, 0, 1}, true}, {"StandBored", {0, 13, 13, 13, 0}},      {"StandWave", {2, 3, 2, 3, 2, 0}},
        {"StandPickUpIn", {5, 5}},         {"StandPickUpLoop", {5, 6, 5, 7}, true}, {"StandDropOnGround", {4, 0}},
        {"StandDropPlaneIn", {5, 4, 0}},   {"StandFlyingIdle", {0, 0, 1, 0}, true},
    };
    return clips;
}

const std::vector<PassengerClip>& InflightClips() {
    static const std::vector<PassengerClip> clips = {
        {"FlyingIdle", {0, 0, 0, 1}, true},
        {"BoredIn", {0, 13}},
        {"BoredLoop", {13, 13, 1, 13}, true},
        {"BoredOut", {13, 0}},
        {"FastIn", {7, 8}},
        {"FastLoop", {8, 8, 7, 8}, true},
        {"WarpSpeedIn", {8, 9}},
        {"WarpSpeedLoop", {9, 9, 6, 9}, true},
        {"FastToWarpSpeed", {8, 7, 9}},
        {"Dizzy", {10, 11, 10, 11, 10, 11, 0}},
        {"Wee", {5, 8, 5, 8, 0}},
        {"Yay", {2, 5, 2, 5, 0}},
        {"Laugh", {8, 4, 8, 4, 0}},
        {"Shocked", {9, 9, 9, 0}},
        {"SplatIn", {12, 12}},
        {"SplatOut", {4, 0}},
        {"KickLoop", {4, 5, 4, 5}, true},
        {"EatIn", {8, 4}},
        {"EatOut", {4, 8, 0}},
        {"Excited", {5, 2, 5, 3, 0}},
        {"Wave", {2, 3, 2, 3, 0}},
    };
    return clips;
}

struct Character {
    std::string name;
    Rgba body, belly;
    bool splats = true; // whether a splat reaction is authored
};

std::vector<Character> Characters() {
    return {{"Tumbo", {0.95, 0.55, 0.2}, {1, 0.85, 0.6}},
            {"Pirrel", {0.35, 0.6, 0.95}, {0.8, 0.9, 1}},
            {"Mossa", {0.3, 0.7, 0.35}, {0.8, 0.95, 0.7}},
            {"Quilla", {0.85, 0.4, 0.8}, {1, 0.85, 0.95}},
            {"Dervy", {0.95, 0.8, 0.2}, {1, 0.95, 0.75}, false}};
}

// One pose as shapes of their own colours, standing on the origin, about 1.6 high.
std::vector<Shape> PoseShapes(const Pose& pose, const Character& who) {
    const double h = 0.8 * pose.height;
    const Point centre{0, pose.lift + h};
    const double c = std::cos(pose.lean), s = std::sin(pose.lean);
    auto at = [&](double x, double y) { return Point{centre.x + c * x - s * y, centre.y + s * x + c * y}; };
    auto turn = [&](Shape shape) {
        for (Point& p : shape.vertices)
            p = at(p.x - centre.x, p.y - centre.y);
        return shape;
    };
    const Rgba ink{0.1, 0.1, 0.12};
    std::vector<Shape> shapes;
    if (pose.arm >= 0)
        shapes.push_back(Polygon({{0, -0.08}, {0.7, -0.06}, {0.7, 0.06}, {0, 0.08}}, at(0.45, 0.1 * h),
                                 pose.arm + pose.lean, 1, who.body));
    shapes.push_back(turn(Ellipse(centre, 0.6, h, who.body, 20)));
    shapes.push_back(turn(Ellipse({centre.x, centre.y - 0.3 * h}, 0.38, 0.45 * h, who.belly, 16)));
    for (double x : {-0.22, 0.22})
        shapes.push_back(turn(Ellipse({centre.x + x, centre.y + 0.35 * h}, 0.09, 0.11 * pose.eyes + 0.01, ink, 10)));
    const double mouthY = centre.y + 0.05 * h;
    if (pose.open)
        shapes.push_back(turn(Ellipse({centre.x, mouthY}, 0.14, 0.1, {0.6, 0.1, 0.15}, 10)));
    else
        shapes.push_back(turn(Strip(
            centre.x - 0.2, centre.x + 0.2, 0.03,
            [&](double x) { return mouthY - pose.smile * (0.04 - (x - centre.x) * (x - centre.x)); }, ink, 4)));
    return shapes;
}

std::string PassengerMeshFile(const Character& who) {
    std::vector<Prop> poses;
    for (const Pose& pose : PassengerPoses())
        poses.push_back({who.name + "Pose" + std::to_string(poses.size()), PoseShapes(pose, who)});
    return MergedMeshFile(poses);
}

std::string PassengerAnimationFile(const Character& who, const PassengerClip& clip, const std::string& meshGuid) {
    std::ostringstream out;
    out << "{\n  \"guid\": \"" << Guid("passenger-animation:" + who.name + ":" + clip.name)
        << "\",\n  \"type\": \"PelkMesh.MeshAnimation\",\n  \"fields\": {\n"
        << "    \"m_AnchorPoint\": [0.5, 0],\n    \"m_ContentSize\": [160, 200],\n    \"m_FramesPerSecond\": 8,\n"
        << "    \"m_PixelsPerMeter\": 100,\n    \"m_Version\": \"" << who.name << clip.name << "_1_"
        << clip.poses.size() << "_1\",\n    \"m_Frames\": [\n";
    auto ref = [&](int pose) { return "{\"guid\": \"" + meshGuid + "\", \"id\": " + std::to_string(pose + 1) + "}"; };
    for (size_t f = 0; f < clip.poses.size(); ++f)
        out << "      {\"m_AudioClips\": [], \"m_Meshes\": [" << ref(clip.poses[f]) << "]}"
            << (f + 1 < clip.poses.size() ? "," : "") << "\n";
    out << "    ],\n    \"m_Layers\": [\n      {\"m_Meshes\": [";
    for (size_t f = 0; f < clip.poses.size(); ++f)
        out << (f ? ", " : "") << ref(clip.poses[f]);
    out << "]}\n    ]\n  }\n}\n";
    return out.str();
}

// A multiplexer over one animator per clip, each on a child named after its clip.
std::string MuxTemplate(const Character& who, const std::string& set, const std::vector<PassengerClip>& clips) {
    std::ostringstream out;
    out << "{\n  \"guid\": \"" << Guid("passenger-set:" + who.name + set) << "\",\n  \"root\": {\n    \"id\": 1,\n"
        << "    \"name\": \"" << who.name << set << "\",\n"
        << "    \"components\": [{\"type\": \"PelkMesh.MeshAnimatorMultiplexer\", \"id\": 2}],\n    \"children\": [\n";
    int id = 3;
    for (size_t i = 0; i < clips.size(); ++i) {
        const PassengerClip& clip = clips[i];
        out << "      {\"id\": " << id << ", \"name\": \"" << clip.name << "\", \"components\": [\n"
            << "        {\"type\": \"PelkMesh.MeshAnimationSource\", \"id\": " << id + 1
            << ", \"fields\": {\"m_Animation\": {\"guid\": \""
            << Guid("passenger-animation:" + who.name + ":" + clip.name)
            << "\"}}},\n        {\"type\": \"PelkMesh.MeshAnimator\", \"id\": " << id + 2
            << ", \"fields\": {\"m_IsLoop\": " << (clip.loop ? "true" : "false") << "}}\n      ]}"
            << (i + 1 < clips.size() ? "," : "") << "\n";
        id += 3;
    }
    out << "    ]\n  }\n}\n";
    return out.str();
}

std::string ReferenceFile(const Character& who, const std::string& set) {
    return "{\n  \"guid\": \"" + Guid("passenger-set-reference:" + who.name + set) +
           "\",\n  \"type\": \"PelkCore.Resources.ResourceReference\",\n  \"fields\": {\n    \"m_Guid\": \"" +
           Guid("passenger-set:" + who.name + set) + "\"\n  }\n}\n";
}

// The passenger: its touch area, its two sounds, the ground proxy's three poses, its reactions and its two
// animation sets by resource reference.
std::string PassengerTemplate(const Character& who, const std::string& meshGuid, const std::string& pickupGuid,
                              const std::string& placeGuid) {
    const std::string reactions =
        std::string("[{\"m_States\": []}, {\"m_States\": [\"Unknown\"]}, ") +
        "{\"m_States\": [\"InflightYay\", \"InflightLaugh\"]}, {\"m_States\": [\"InflightShocked\"]}, " +
        "{\"m_States\": [\"InflightShocked\", \"InflightWee\"]}, {\"m_States\": [\"InflightExcited\", "
        "\"InflightWee\"]}, " +
        "{\"m_States\": [" + (who.splats ? "\"InflightSplat\"" : "") + "]}, {\"m_States\": [\"InflightEat\"]}, " +
        "{\"m_States\": [\"InflightBoredReaction\"]}]";
    auto pose = [&](int id, const char* name, int mesh) {
        return "          {\"id\": " + std::to_string(id) + ", \"name\": \"" + name +
               "\", \"transform\": {\"id\": " + std::to_string(id + 1) +
               "}, \"components\": [\n            {\"type\": \"Engine.MeshFilter\", " +
               "\"fields\": {\"m_SharedMesh\": {\"guid\": \"" + meshGuid + "\", \"id\": " + std::to_string(mesh + 1) +
               "}}},\n            {\"type\": \"Engine.MeshRenderer\", \"fields\": {\"m_SortingOrder\": 60}}\n          "
               "]}";
    };
    auto sound = [](const char* name, const std::string& guid) {
        return std::string("      {\"name\": \"") + name +
               "\", \"components\": [{\"type\": \"PelkAudio.AudioSetElement\", \"fields\": {\"AudioClip\": " +
               "{\"guid\": \"" + guid + "\"}}}]}";
    };
    std::ostringstream out;
    out << "{\n  \"guid\": \"" << Guid("passenger:" + who.name) << "\",\n  \"root\": {\n    \"id\": 1,\n"
        << "    \"name\": \"" << who.name << "\",\n    \"components\": [\n"
        << "      {\"type\": \"Aerivo.Flying.Passenger\", \"id\": 2, \"fields\": {\n"
        << "        \"m_PassengerType\": \"" << who.name << "\",\n"
        << "        \"m_ResourceMuxGround\": {\"guid\": \"" << Guid("passenger-set-reference:" + who.name + "Ground")
        << "\"},\n        \"m_ResourceMuxInflight\": {\"guid\": \""
        << Guid("passenger-set-reference:" + who.name + "Inflight") << "\"},\n"
        << "        \"m_GroundProxy\": {\"ref\": 11},\n        \"m_ReactionStates\": " << reactions << "\n      }},\n"
        << "      {\"type\": \"PelkTouch.TouchArea\", \"id\": 3, \"fields\": {\"m_Priority\": 50, "
        << "\"UseRendererBounds\": false, \"Center\": [0, 0.8], \"Extents\": [0.7, 0.85]}},\n"
        << "      {\"type\": \"PelkAudio.AudioSet\", \"id\": 4}\n    ],\n    \"children\": [\n"
        << sound("PickupPlane", pickupGuid) << ",\n"
        << sound("Place", placeGuid) << ",\n"
        << "      {\"id\": 10, \"name\": \"GroundProxy\", \"active\": false, \"transform\": {\"id\": 11}, "
        << "\"components\": [\n        {\"type\": \"Aerivo.Flying.PassengerProxy\", \"fields\": {\"m_RegularProxy\": "
        << "{\"ref\": 21}, \"m_ButtonProxy\": {\"ref\": 23}, \"m_SeatedProxy\": {\"ref\": 25}}}\n      ], "
        << "\"children\": [\n"
        << pose(20, "Regular", 5) << ",\n"
        << pose(22, "Button", 0) << ",\n"
        << pose(24, "Seated", 4) << "\n        ]}\n    ]\n  }\n}\n";
    return out.str();
}

// A resource reference to the passenger's template, for the game's passenger set.
std::string PassengerReferenceFile(const Character& who) {
    return "{\n  \"guid\": \"" + Guid("passenger-reference:" + who.name) +
           "\",\n  \"type\": \"PelkCore.Resources.ResourceReference\",\n  \"fields\": {\n    \"m_Guid\": \"" +
           Guid("passenger:" + who.name) + "\"\n  }\n}\n";
}

// The built-in resource "Passengers": every character's template by its reference.
std::string PassengerSetFile() {
    std::ostringstream out;
    out << "{\n  \"guid\": \"" << Guid("passenger-set:Passengers")
        << "\",\n  \"type\": \"Aerivo.Flying.PassengerSpawnSet\",\n  \"fields\": {\n    \"m_Passengers\": [\n";
    const std::vector<Character> characters = Characters();
    for (size_t i = 0; i < characters.size(); ++i)
        out << "      {\"m_PassengerType\": \"" << characters[i].name << "\", \"m_Resource\": {\"guid\": \""
            << Guid("passenger-reference:" + characters[i].name) << "\"}}" << (i + 1 < characters.size() ? "," : "")
            << "\n";
    out << "    ]\n  }\n}\n";
    return out.str();
}

bool WritePassengers(const std::filesystem::path& folder, const std::filesystem::path& builtIn) {
    bool ok = true;
    if (!builtIn.empty()) ok &= Write(builtIn / "Passengers.settings", PassengerSetFile());
    const std::string pickupGuid = Guid("passenger-sound:PickupPlane"), placeGuid = Guid("passenger-sound:Place");
    for (const Character& who : Characters()) {
        const std::string meshGuid = Guid("passenger-meshes:" + who.name);
        const std::filesystem::path animations = folder / (who.name + "Animations");
        std::error_code error;
        std::filesystem::create_directories(animations, error);
        ok &= !error;
        ok &= Write(folder / (who.name + ".mesh"), PassengerMeshFile(who));
        ok &= Write(folder / (who.name + ".mesh.meta"), "{ \"guid\": \"" + meshGuid + "\" }\n");
        for (const auto* clips : {&GroundClips(), &InflightClips()})
            for (const PassengerClip& clip : *clips)
                ok &= Write(animations / (clip.name + ".settings"), PassengerAnimationFile(who, clip, meshGuid));
        ok &= Write(folder / (who.name + "Ground.template"), MuxTemplate(who, "Ground", GroundClips()));
        ok &= Write(folder / (who.name + "Inflight.template"), MuxTemplate(who, "Inflight", InflightClips()));
        ok &= Write(folder / (who.name + "GroundReference.settings"), ReferenceFile(who, "Ground"));
        ok &= Write(folder / (who.name + "InflightReference.settings"), ReferenceFile(who, "Inflight"));
        ok &= Write(folder / (who.name + ".template"), PassengerTemplate(who, meshGuid, pickupGuid, placeGuid));
        ok &= Write(folder / (who.name + "Reference.settings"), PassengerReferenceFile(who));
    }
    return ok;
}

// The creature's height above its feet in frame f of 8: on the ground in frame 0, highest in frame 4.
double HopperHeight(int f) {
    return 1.4 * std::sin(Pi * f / 8.0);
}

// The guid of a checked-in clip of assets/Aerivo/_Resources_/Audio/ (its sidecar's): the passengers' sounds
// named them first.
std::string SoundGuid(const std::string& clip) {
    if (clip == "chirp_up") return Guid("passenger-sound:PickupPlane");
    if (clip == "pop") return Guid("passenger-sound:Place");
    // The interactive objects' copy of the generated chime.
    if (clip == "chime") return "1a7e00000000000000000000000a0002";
    std::cerr << "mesh_animation_generator: no checked-in clip \"" << clip << "\"\n";
    std::exit(1);
}

// The meshes of the effects and moving props, each centred on its origin.
std::vector<Prop> Effects() {
    const Rgba gold{1, 0.85, 0.2}, water{0.4, 0.7, 1, 0.85}, puff{0.75, 0.85, 0.45, 0.8};
    std::vector<Prop> effects;
    effects.push_back({"Star", {Star({0, 0}, 0.5, 0.22, 5, Pi / 2, gold)}});
    effects.push_back(
        {"Drop", {Ellipse({0, 0}, 0.18, 0.18, water, 16), Triangle({-0.17, 0.06}, {0, 0.45}, {0.17, 0.06}, water)}});
    effects.push_back({"Puff",
                       {Ellipse({0, 0}, 0.5, 0.42, puff), Ellipse({0.3, 0.2}, 0.3, 0.26, puff),
                        Ellipse({-0.28, 0.18}, 0.28, 0.24, puff)}});
    effects.push_back(
        {"Ball",
         {Ellipse({0, 0}, 0.6, 0.6, {0.95, 0.3, 0.3}), Strip(
                                                           -0.6, 0.6, 0.1, [](double) { return 0.0; }, {1, 1, 1}, 1)}});
    std::vector<Shape> pinwheel;
    const Rgba blades[] = {{0.95, 0.3, 0.3}, {0.3, 0.6, 0.95}, {1, 0.85, 0.2}, {0.3, 0.8, 0.4}};
    for (int i = 0; i < 4; ++i)
        pinwheel.push_back(Polygon({{0, 0}, {0.9, 0.1}, {0.5, 0.55}}, {0, 0}, Pi / 2 * i, 1.0, blades[i]));
    pinwheel.push_back(Ellipse({0, 0}, 0.1, 0.1, {1, 1, 1}, 12));
    effects.push_back({"Pinwheel", pinwheel});
    const Rgba white{1, 1, 1, 0.9};
    effects.push_back({"Cloud",
                       {Ellipse({-0.7, 0}, 0.6, 0.45, white), Ellipse({0, 0.25}, 0.75, 0.6, white),
                        Ellipse({0.75, 0}, 0.55, 0.42, white)}});
    effects.push_back({"Balloon",
                       {Ellipse({0, 0.4}, 0.45, 0.55, {0.9, 0.2, 0.5}),
                        Triangle({-0.08, -0.2}, {0, -0.1}, {0.08, -0.2}, {0.9, 0.2, 0.5}),
                        Rectangle({-0.01, -1.0}, {0.01, -0.2}, {0.3, 0.3, 0.3})}});
    // A towed chain's link, one unit wide, and the bar between links: unit height, centred, stretched by its
    // connector.
    effects.push_back(
        {"ChainLink", {Ellipse({0, 0}, 0.5, 0.32, {0.95, 0.55, 0.2}), Ellipse({0, 0}, 0.3, 0.14, {1, 0.85, 0.5}, 16)}});
    effects.push_back({"ChainBar", {Rectangle({-0.5, -0.5}, {0.5, 0.5}, {0.45, 0.35, 0.3})}});
    // The sunflower: its head (turned by its rotator), its stem with two leaves, and one light beam fanning up
    // from the head, white (the beams' material tints it and fades it in).
    std::vector<Shape> head;
    for (int i = 0; i < 12; ++i)
        head.push_back(Polygon({{0.2, -0.08}, {0.75, 0}, {0.2, 0.08}}, {0, 0}, Pi / 6 * i, 1.0, {1, 0.82, 0.1}));
    head.push_back(Ellipse({0, 0}, 0.28, 0.28, {0.45, 0.28, 0.1}, 20));
    effects.push_back({"SunflowerHead", head});
    const Rgba stem{0.3, 0.65, 0.25};
    effects.push_back({"SunflowerStem",
                       {Rectangle({-0.06, -3}, {0.06, 0}, stem), Ellipse({0.3, -1.8}, 0.32, 0.12, stem, 16),
                        Ellipse({-0.3, -2.3}, 0.32, 0.12, stem, 16)}});
    effects.push_back({"SunBeam", {Triangle({0, 0}, {-0.9, 4}, {0.9, 4}, {1, 1, 0.8})}});
    return effects;
}

// The hopping creature, 8 frames at 12 a second: it crouches, leaps and lands (layer 0) with its eye (layer 1).
Animation Hopper() {
    Animation a{"Hopper", Guid("demo-animation:Hopper"), Guid("demo-animation-meshes:Hopper"), 12, 3, 4, 2, {}, {}};
    for (int f = 0; f < 8; ++f) {
        const double y = HopperHeight(f);
        const double squash = f == 0 ? 0.7 : 1.0;
        const int body = Add(a, Ellipse({0, y}, 0.7 / squash, 0.6 * squash, {0.35, 0.75, 0.35}));
        const int eye = Add(a, Ellipse({0.3, y + 0.25 * squash}, 0.12, 0.12, {0.1, 0.1, 0.1}, 12));
        a.frames.push_back({body, eye});
    }
    return a;
}

// The hat rides on the creature's head: one marker frame per animation frame, tilting in the air.
std::string HopperMarkerFile() {
    std::ostringstream out;
    out << "{\n  \"guid\": \"" << Guid("demo-animation-markers:Hopper")
        << "\",\n  \"type\": \"PelkMesh.MarkerAnimation\",\n  \"fields\": {\n    \"m_FramesPerSecond\": 12,\n"
        << "    \"m_PixelsPerMeter\": 100,\n    \"m_Version\": \"Hopper_Hat_8_1\",\n    \"m_Frames\": [\n";
    for (int f = 0; f < 8; ++f) {
        const double squash = f == 0 ? 0.7 : 1.0;
        const double tilt = 15 * std::sin(Pi * f / 4.0);
        out << "      {\"Active\": true, \"Position\": [0, " << Number(HopperHeight(f) + 0.6 * squash)
            << "], \"Rotation\": " << Number(tilt) << ", \"Scale\": [1, " << Number(squash) << "], \"Skew\": [0, 0]}"
            << (f + 1 < 8 ? "," : "") << "\n";
    }
    out << "    ]\n  }\n}\n";
    return out.str();
}

// A sound track of the creature: `clip` at the leap (frame 1), `landing` as it lands (frame 6).
std::string HopperSoundFile(const std::string& name, const std::string& clip, float pitch, const std::string& landing) {
    auto cue = [](const std::string& sound, int frame, float cuePitch) {
        return "{\"AudioClip\": {\"guid\": \"" + SoundGuid(sound) + "\"}, \"FrameIndex\": " + std::to_string(frame) +
               ", \"GUID\": \"" + Guid("demo-cue:" + sound + std::to_string(frame)) +
               "\", \"IsLoop\": false, \"Pitch\": " + Number(cuePitch) + ", \"Volume\": 0.8}";
    };
    return "{\n  \"guid\": \"" + Guid("demo-animation-sounds:" + name) +
           "\",\n  \"type\": \"PelkAudio.AudioAnimation\",\n  \"fields\": {\n    \"m_FrameCount\": 8,\n" +
           "    \"m_FramesPerSecond\": 12,\n    \"m_Elements\": [\n      " + cue(clip, 1, pitch) + ",\n      " +
           cue(landing, 6, 1.0f) + "\n    ]\n  }\n}\n";
}

bool WriteEffects(const std::filesystem::path& folder) {
    const std::string meshGuid = Guid("demo-effect-meshes");
    bool ok = Write(folder / "Effects.mesh", MergedMeshFile(Effects()));
    ok &= Write(folder / "Effects.mesh.meta", "{ \"guid\": \"" + meshGuid + "\" }\n");
    const Animation hopper = Hopper();
    ok &= Write(folder / "Hopper.settings", SettingsFile(hopper));
    ok &= Write(folder / "Hopper.mesh", MeshFile(hopper));
    ok &= Write(folder / "Hopper.mesh.meta", "{ \"guid\": \"" + hopper.meshGuid + "\" }\n");
    ok &= Write(folder / "HopperHat.settings", HopperMarkerFile());
    ok &= Write(folder / "HopperSoundsHigh.settings", HopperSoundFile("HopperSoundsHigh", "chirp_up", 1.2f, "pop"));
    ok &= Write(folder / "HopperSoundsLow.settings", HopperSoundFile("HopperSoundsLow", "pop", 0.8f, "pop"));
    return ok;
}

// --- power-ups ----------------------------------------------------------------------------------------------------

// The still power-ups: a gold speed star with a white streak, and a grey paint blob that the sensor tints (the
// renderer doubles the vertex colour times the tint, so 0.5 grey shows the tint itself).
std::vector<Prop> PowerupMeshes() {
    const Rgba gold{1, 0.85, 0.2}, white{1, 1, 1, 0.9}, grey{0.5, 0.5, 0.5}, steel{0.55, 0.6, 0.7},
        pink{0.95, 0.45, 0.75}, glass{0.75, 0.9, 1, 0.6}, water{0.3, 0.6, 1};
    return {{"Speed", {Rectangle({-0.75, -0.08}, {-0.2, 0.08}, white), Star({0.1, 0}, 0.55, 0.25, 5, Pi / 2, gold)}},
            {"Paint",
             {Ellipse({0, 0}, 0.5, 0.45, grey), Ellipse({0.35, 0.3}, 0.18, 0.16, grey, 16),
              Ellipse({-0.4, -0.3}, 0.14, 0.12, grey, 16), Triangle({-0.1, -0.4}, {0.1, -0.4}, {0, -0.7}, grey)}},
            // Two links of a chain.
            {"Chain", {Ring({-0.25, 0}, 0.14, 0.26, steel), Ring({0.25, 0}, 0.14, 0.26, steel)}},
            // A swirl of three blades.
            {"Spin",
             {Ellipse({0, 0}, 0.14, 0.14, pink, 16), Triangle({0, 0.1}, {0.55, 0.35}, {0.1, -0.05}, pink),
              Triangle({-0.1, 0}, {-0.55, 0.3}, {0, 0.1}, pink), Triangle({0.05, -0.1}, {0, -0.6}, {-0.1, 0}, pink)}},
            // A lens with its handle: the camera draws back.
            {"Zoom",
             {Ring({0.1, 0.1}, 0.28, 0.4, steel), Ellipse({0.1, 0.1}, 0.28, 0.28, glass),
              Triangle({-0.2, -0.2}, {-0.6, -0.5}, {-0.5, -0.6}, steel)}},
            // Three puffs of cloud.
            {"Puffs",
             {Ellipse({-0.35, -0.05}, 0.25, 0.22, white), Ellipse({0.05, 0.1}, 0.32, 0.3, white),
              Ellipse({0.4, -0.05}, 0.22, 0.2, white)}},
            // A drop of water.
            {"Drops", {Ellipse({0, -0.15}, 0.35, 0.35, water), Triangle({-0.3, 0}, {0.3, 0}, {0, 0.6}, water)}},
            // Sparkles.
            {"Sparkles",
             {Star({-0.2, 0.1}, 0.4, 0.12, 4, 0, gold), Star({0.35, -0.25}, 0.22, 0.07, 4, 0, gold),
              Star({0.3, 0.35}, 0.16, 0.05, 4, 0, gold)}}};
}

// The balloon, one layer: "BalloonIdle" bobs (8 frames, looped), "BalloonHit" squashes and springs back (8 frames,
// once), ending on the rest pose.
Animation Balloon(const std::string& name, bool hit) {
    Animation a{name, Guid("powerup-animation:" + name), Guid("powerup-animation-meshes:" + name), 12, 2, 3, 1, {}, {}};
    const Rgba skin{0.95, 0.3, 0.4}, shine{1, 0.8, 0.85}, string{0.3, 0.3, 0.3};
    for (int f = 0; f < 8; ++f) {
        const double t = f / 8.0;
        const double y = hit ? 0 : 0.06 * std::sin(2 * Pi * t);
        // The hit: wide and flat at once, then a damped wobble back to round.
        const double squash = hit ? 0.35 * std::cos(Pi * 1.5 * t) * (1 - t) : 0;
        const double rx = 0.45 * (1 + squash), ry = 0.55 * (1 - squash);
        a.frames.push_back({Add(
            a, Merge({Ellipse({0, 0.4 + y}, rx, ry, skin), Ellipse({-0.15 * rx / 0.45, 0.6 + y}, 0.08, 0.12, shine, 12),
                      Triangle({-0.08, -0.2 + y}, {0, -0.1 + y}, {0.08, -0.2 + y}, skin),
                      Rectangle({-0.01, -1.0}, {0.01, -0.2 + y}, string)}))});
    }
    return a;
}

// A splash of droplets that bursts once when played, falling and fading in the world.
std::string Splash(int id, const std::string& colour) {
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"Splash\", \"components\": [\n" +
           "        {\"type\": \"Engine.ParticleSystem\", \"id\": " + std::to_string(id + 1) +
           ", \"fields\": {\"main\": {\"duration\": 0.3, \"loop\": false, \"startLifetime\": 0.8, " +
           "\"startSpeed\": 3, \"startSize\": 0.18, \"startColor\": " + colour +
           ", \"gravityModifier\": 0.6, \"simulationSpace\": \"World\", \"maxParticles\": 40, " +
           "\"playOnAwake\": false}, \"emission\": {\"enabled\": true, \"rateOverTime\": 0, \"bursts\": " +
           "[{\"time\": 0, \"count\": 24}]}, \"shape\": {\"enabled\": true, \"shapeType\": \"Circle\", " +
           "\"radius\": 0.3}}},\n" +
           "        {\"type\": \"Engine.ParticleSystemRenderer\", \"id\": " + std::to_string(id + 2) +
           ", \"fields\": {\"m_SortingOrder\": 4}}\n      ]}";
}

std::string CollectSound(int id) {
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"Collect\", \"components\": [{\"type\": " +
           "\"PelkAudio.AudioSetElement\", \"id\": " + std::to_string(id + 1) +
           ", \"fields\": {\"AudioClip\": " + "{\"guid\": \"" + SoundGuid("chime") + "\"}}}]}";
}

// A power-up's template: its sensor (kind and fields), a trigger circle, its looks and its sounds.
std::string PowerupTemplate(const std::string& name, const std::string& sensor, const std::string& buffGuid,
                            const std::string& looks, const std::string& children) {
    return "{\n  \"guid\": \"" + Guid("powerup:" + name) + "\",\n  \"root\": {\n    \"id\": 1,\n    \"name\": \"" +
           name + "\",\n    \"components\": [\n      {\"type\": \"Aerivo.Flying.Buffs." + sensor +
           "\", \"id\": 2, \"fields\": {\"m_BuffPrefab\": {\"guid\": \"" + buffGuid +
           "\"}, \"m_DisableDuration\": 3, \"m_IsTappable\": true}},\n" +
           "      {\"type\": \"Engine.CircleCollider2D\", \"id\": 3, \"fields\": {\"m_Radius\": 0.6, " +
           "\"m_IsTrigger\": true}},\n      {\"type\": \"PelkAudio.AudioSet\", \"id\": 4}" + looks +
           "\n    ],\n    \"children\": [\n      " + CollectSound(10) + children + "\n    ]\n  }\n}\n";
}

bool WritePowerups(const std::filesystem::path& folder) {
    const std::string meshGuid = Guid("powerup-meshes");
    bool ok = Write(folder / "Powerups.mesh", MergedMeshFile(PowerupMeshes()));
    ok &= Write(folder / "Powerups.mesh.meta", "{ \"guid\": \"" + meshGuid + "\" }\n");
    const Animation idle = Balloon("BalloonIdle", false);
    const Animation hit = Balloon("BalloonHit", true);
    for (const Animation* a : {&idle, &hit}) {
        ok &= Write(folder / (a->name + ".settings"), SettingsFile(*a));
        ok &= Write(folder / (a->name + ".mesh"), MeshFile(*a));
        ok &= Write(folder / (a->name + ".mesh.meta"), "{ \"guid\": \"" + a->meshGuid + "\" }\n");
    }
    const auto still = [&](int meshId) {
        return ",\n      {\"type\": \"Engine.MeshFilter\", \"id\": 5, \"fields\": {\"m_SharedMesh\": {\"guid\": \"" +
               meshGuid + "\", \"id\": " + std::to_string(meshId) +
               "}}},\n      {\"type\": \"Engine.MeshRenderer\", \"id\": 6, \"fields\": {\"m_SortingOrder\": 3}}";
    };
    // The buffs they give (Buffs/Speed, Buffs/Paint, Buffs/Weapon).
    ok &= Write(folder / "SpeedPowerup.template",
                PowerupTemplate("SpeedPowerup", "PowerupSensor", "a54b0ff5c0de4b1f9e2a00000000b01", still(1), ""));
    ok &= Write(folder / "PaintPowerup.template",
                PowerupTemplate("PaintPowerup", "PaintPowerupSensor", "a54b0ff5c0de4b1f9e2a00000000b10", still(2),
                                ",\n      " + Splash(20, "[0.5, 0.5, 0.5, 1]")));
    std::string visuals = ",\n      {\"id\": 30, \"name\": \"Visuals\", \"components\": [\n" +
                          std::string("        {\"type\": \"PelkMesh.MeshAnimatorMultiplexer\", \"id\": 31, ") +
                          "\"fields\": {\"m_Animator\": {\"ref\": 34}}}\n      ], \"children\": [\n";
    int id = 32;
    for (const Animation* a : {&idle, &hit}) {
        const bool isIdle = a == &idle;
        visuals += "        {\"id\": " + std::to_string(id) + ", \"name\": \"" + (isIdle ? "Idle" : "Hit") +
                   "\", \"components\": [\n          {\"type\": \"PelkMesh.MeshAnimationSource\", \"id\": " +
                   std::to_string(id + 1) + ", \"fields\": {\"m_Animation\": {\"guid\": \"" + a->guid +
                   "\"}}},\n          {\"type\": \"PelkMesh.MeshAnimator\", \"id\": " + std::to_string(id + 2) +
                   ", \"fields\": {\"m_IsLoop\": " + (isIdle ? "true" : "false") + "}}\n        ]}" +
                   (isIdle ? ",\n" : "\n");
        id += 5;
    }
    visuals += "      ]}";
    ok &= Write(folder / "BalloonPowerup.template",
                PowerupTemplate("BalloonPowerup", "BalloonPowerupSensor", "a54b0ff5c0de4b1f9e2a00000000b05", "",
                                visuals + ",\n      " + Splash(20, "[0.95, 0.3, 0.4, 1]")));
    // The other buffs and trails a power-up gives (Buffs/Chain, Spin, CameraPullBack, Puffs, Drops, Sparkles), each
    // with its mesh of Powerups.mesh in order after Speed and Paint.
    const std::vector<std::pair<std::string, std::string>> plain = {
        {"ChainPowerup", "a54b0ff5c0de4b1f9e2a00000000b20"}, {"SpinPowerup", "a54b0ff5c0de4b1f9e2a00000000b02"},
        {"ZoomPowerup", "a54b0ff5c0de4b1f9e2a00000000b03"},  {"PuffsPowerup", "a54b0ff5c0de4b1f9e2a00000000b22"},
        {"DropsPowerup", "a54b0ff5c0de4b1f9e2a00000000b23"}, {"SparklesPowerup", "a54b0ff5c0de4b1f9e2a00000000b24"}};
    std::string group = "{\"guid\": \"" + Guid("powerup:SpeedPowerup") + "\"}, {\"guid\": \"" +
                        Guid("powerup:PaintPowerup") + "\"}, {\"guid\": \"" + Guid("powerup:BalloonPowerup") + "\"}";
    for (size_t i = 0; i < plain.size(); ++i) {
        const auto& [name, buff] = plain[i];
        ok &= Write(folder / (name + ".template"),
                    PowerupTemplate(name, "PowerupSensor", buff, still(static_cast<int>(i) + 3), ""));
        group += ", {\"guid\": \"" + Guid("powerup:" + name) + "\"}";
    }
    ok &= Write(folder / "PowerupGroup.template",
                "{\n  \"guid\": \"" + Guid("powerup:PowerupGroup") +
                    "\",\n  \"root\": {\n    \"id\": 1,\n    \"name\": \"PowerupGroup\",\n    \"components\": [\n" +
                    "      {\"type\": \"Aerivo.Flying.Buffs.GroupPowerupSpawner\", \"id\": 2, \"fields\": {" +
                    "\"m_PowerupSensorPrefabs\": [" + group + "], \"m_DisableDuration\": 10}}\n    ]\n  }\n}\n");
    return ok;
}

// The photographs' content: the photo set every kind of moment shares, its five-band sky, the photo passengers
// with their reaction animations and the photo planes with their seats.
struct Reaction {
    std::string name; // of the animator's child and of its animation
    std::vector<int> poses;
};

// The passengers' reactions as the photo shows them: loops of the characters' poses.
const std::vector<Reaction>& Reactions() {
    static const std::vector<Reaction> reactions = {
        {"Idle", {0, 0, 0, 1}},    {"Happy", {8, 2, 8, 3}},     {"Laugh", {8, 4, 8, 4}},    {"Scared", {9, 9, 7, 9}},
        {"Excited", {5, 2, 5, 3}}, {"Surprised", {9, 5, 9, 5}}, {"Splat", {12, 12, 4, 12}},
    };
    return reactions;
}

// The reaction controller's lists by the reactions above.
const std::vector<std::pair<std::string, std::vector<std::string>>>& ReactionLists() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> lists = {
        {"m_Idle", {"Idle"}},       {"m_Happy", {"Happy", "Laugh"}}, {"m_Scared", {"Scared"}},
        {"m_Excited", {"Excited"}}, {"m_Surprised", {"Surprised"}},  {"m_Splat", {"Splat"}},
    };
    return lists;
}

std::string GuidRef(const std::string& guid) {
    return "{\"guid\": \"" + guid + "\"}";
}

std::string MeshRefOf(const std::string& guid, int id) {
    return "{\"guid\": \"" + guid + "\", \"id\": " + std::to_string(id) + "}";
}

// A drawn object: a mesh filter and a renderer.
std::string DrawnObject(int id, const std::string& name, const std::string& transform, const std::string& mesh,
                        int sortingOrder, bool active = true) {
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"" + name + "\"" + (active ? "" : ", \"active\": false") +
           ", \"transform\": {\"id\": " + std::to_string(id + 1) + transform +
           "}, \"components\": [{\"type\": \"Engine.MeshFilter\", \"fields\": {\"m_SharedMesh\": " + mesh +
           "}}, {\"type\": \"Engine.MeshRenderer\", \"fields\": {\"m_SortingOrder\": " + std::to_string(sortingOrder) +
           "}}]}";
}

std::string Settings(const std::string& guid, const std::string& type, const std::string& fields) {
    return "{\n  \"guid\": \"" + guid + "\",\n  \"type\": \"" + type + "\",\n  \"fields\": " + fields + "\n}\n";
}

std::string Reference(const std::string& guid, const std::string& target) {
    return Settings(guid, "PelkCore.Resources.ResourceReference", "{\"m_Guid\": \"" + target + "\"}");
}

std::string PhotoReactionFile(const Character& who, const Reaction& reaction) {
    return PassengerAnimationFile(who, {"Photo" + reaction.name, reaction.poses, true},
                                  Guid("passenger-meshes:" + who.name));
}

// A photo passenger: a multiplexer over one looping animator per reaction (idle shown) and the reaction controller.
std::string PhotoPassengerTemplate(const Character& who) {
    const std::vector<Reaction>& reactions = Reactions();
    const auto animatorId = [&](const std::string& name) {
        for (size_t i = 0; i < reactions.size(); ++i)
            if (reactions[i].name == name) return 12 + 10 * static_cast<int>(i);
        return 0;
    };
    std::ostringstream out;
    out << "{\n  \"guid\": \"" << Guid("photo-passenger:" + who.name) << "\",\n  \"root\": {\n    \"id\": 1,\n"
        << "    \"name\": \"Photo" << who.name << "\",\n    \"components\": [\n"
        << "      {\"type\": \"PelkMesh.MeshAnimatorMultiplexer\", \"id\": 2, \"fields\": {\"m_Animator\": {\"ref\": "
        << animatorId("Idle") << "}}},\n      {\"type\": \"Aerivo.Moments.MomentPassengerReactionController\", "
        << "\"id\": 3, \"fields\": {";
    const auto& lists = ReactionLists();
    for (size_t l = 0; l < lists.size(); ++l) {
        out << (l ? ", " : "") << "\"" << lists[l].first << "\": [";
        for (size_t i = 0; i < lists[l].second.size(); ++i)
            out << (i ? ", " : "") << "{\"ref\": " << animatorId(lists[l].second[i]) << "}";
        out << "]";
    }
    out << "}}\n    ],\n    \"children\": [\n";
    for (size_t i = 0; i < reactions.size(); ++i) {
        const int id = 10 + 10 * static_cast<int>(i);
        out << "      {\"id\": " << id << ", \"name\": \"" << reactions[i].name << "\", \"components\": [\n"
            << "        {\"type\": \"PelkMesh.MeshAnimationSource\", \"id\": " << id + 1
            << ", \"fields\": {\"m_Animation\": "
            << GuidRef(Guid("passenger-animation:" + who.name + ":Photo" + reactions[i].name)) << "}},\n"
            << "        {\"type\": \"PelkMesh.MeshAnimator\", \"id\": " << id + 2
            << ", \"fields\": {\"m_IsLoop\": true}}\n      ]}" << (i + 1 < reactions.size() ? "," : "") << "\n";
    }
    out << "    ]\n  }\n}\n";
    return out.str();
}

// A photo plane: the first frame of the flying model's idle animation, standing still, and its seats in a row
// along the top of the body, small enough for the passengers to sit in.
std::string PhotoPlaneTemplate(const PlaneModel& m) {
    const std::string meshGuid = Guid("plane-animation:" + m.name + "Idle:meshes");
    const char* layers[] = {"Tail", "Body", "Window", "Wing"};
    std::ostringstream out;
    out << "{\n  \"guid\": \"" << Guid("photo-plane:" + m.name) << "\",\n  \"root\": {\n    \"id\": 1,\n"
        << "    \"name\": \"Photo" << m.name << "\",\n    \"components\": [\n"
        << "      {\"type\": \"Aerivo.Moments.MomentViewPlaneHelper\", \"id\": 2, \"fields\": {\"ViewPlane\": \""
        << m.planeType << "\"}}\n    ],\n    \"children\": [\n";
    for (int layer = 0; layer < 4; ++layer)
        out << "      " << DrawnObject(10 + 2 * layer, layers[layer], "", MeshRefOf(meshGuid, layer + 1), 10 + layer)
            << ",\n";
    const double l = m.length / 2, h = m.height / 2;
    // The propeller turns in an animation of its own: its first blade, at the nose.
    out << "      "
        << DrawnObject(18, "Propeller", ", \"position\": [" + Number(l) + ", 0, 0]",
                       MeshRefOf(Guid("plane-animation:" + m.name + "Propeller:meshes"), 1), 14)
        << ",\n";
    for (int seat = 0; seat < m.seats; ++seat) {
        const double x = m.seats == 1 ? 0 : -0.35 * l + 0.7 * l * seat / (m.seats - 1);
        const int id = 30 + 2 * seat;
        out << "      {\"id\": " << id << ", \"name\": \"Seat" << seat << "\", \"transform\": {\"id\": " << id + 1
            << ", \"position\": [" << Number(x) << ", " << Number(0.4 * h) << ", 0.01], \"scale\": [0.3, 0.3, 1]}, "
            << "\"components\": [{\"type\": \"Aerivo.Moments.MomentPassengerSpawnPosition\"}]}"
            << (seat + 1 < m.seats ? "," : "") << "\n";
    }
    out << "    ]\n  }\n}\n";
    return out.str();
}

// The sky behind a photograph: five gradient bands from the ground's light blue to the night, lowest first; the
// view keeps the one for the plane's altitude.
std::string SkyTemplate() {
    const std::vector<Rgba> colours = {{0.741, 0.91, 1},   {0.55, 0.78, 0.98}, {0.38, 0.58, 0.9},
                                       {0.16, 0.22, 0.52}, {0.05, 0.06, 0.2},  {0.02, 0.03, 0.12}};
    std::ostringstream out;
    out << "{\n  \"guid\": \"" << Guid("moment-sky") << "\",\n  \"root\": {\n    \"id\": 1,\n"
        << "    \"name\": \"MomentSky\",\n    \"components\": [{\"type\": \"Aerivo.Moments.MomentSkyBlender\", "
        << "\"id\": 2}],\n    \"children\": [\n";
    for (int band = 0; band < 5; ++band) {
        const int id = 10 + 10 * band;
        const Rgba top = colours[static_cast<size_t>(band) + 1], bottom = colours[static_cast<size_t>(band)];
        out << "      {\"id\": " << id << ", \"name\": \"Band" << band << "\", \"transform\": {\"id\": " << id + 1
            << ", \"scale\": [12, 8, 1]}, \"components\": [{\"type\": \"Engine.MeshFilter\"}, "
            << "{\"type\": \"Engine.MeshRenderer\", \"fields\": {\"m_SortingOrder\": -20}}, "
            << "{\"type\": \"PelkUtils.Gradient\", \"fields\": {\"Orientation\": \"Vertical\", \"From\": "
            << Colour(top) << ", \"To\": " << Colour(bottom) << "}}]}" << (band + 1 < 5 ? "," : "") << "\n";
    }
    out << "    ]\n  }\n}\n";
    return out.str();
}

// The interactive objects a photograph can show, by the names their triggers give as the "Prop" value: the first
// frame of their animations, with its layers.
struct PhotoProp {
    std::string name, animation;
    int layers;
};

const std::vector<PhotoProp>& PhotoProps() {
    static const std::vector<PhotoProp> props = {{"BellCloud", "BellCloudIdle", 2}, {"AppleTree", "AppleTreeIdle", 2},
                                                 {"Cake", "CakeBody", 2},           {"SparkleRing", "RingSpin", 2},
                                                 {"Rock", "RockLook", 1},           {"Tornado", "TornadoSpin", 2},
                                                 {"Meteor", "MeteorBurn", 2},       {"Bubble", "BubbleFilm", 2},
                                                 {"MudPuddle", "MudPuddleIdle", 1}, {"Flock", "BirdFlapYellow", 2}};
    return props;
}

// The photo set every kind shares, composed in 9 x 6 units: the sky far behind, the plane in the middle, the
// object of the moment to the right and two passenger places on the ground, left and right.
std::string GenericViewTemplate() {
    std::ostringstream out;
    out << "{\n  \"guid\": \"" << Guid("moment-view:Generic") << "\",\n  \"root\": {\n    \"id\": 1,\n"
        << "    \"name\": \"Generic\",\n    \"components\": [\n"
        << "      {\"type\": \"Aerivo.Moments.MomentView\", \"id\": 2, \"fields\": {\"m_PlaneSpawnSet\": "
        << GuidRef(Guid("photo-planes")) << ", \"m_SkyPrefab\": " << GuidRef(Guid("moment-sky-reference"))
        << ", \"m_PlaneSpot\": {\"ref\": 13}, \"m_SkySpot\": {\"ref\": 11}}}\n    ],\n    \"children\": [\n"
        << "      {\"id\": 10, \"name\": \"SkySpot\", \"transform\": {\"id\": 11, \"position\": [0, 0, 4]}},\n"
        << "      {\"id\": 12, \"name\": \"PlaneSpot\", \"transform\": {\"id\": 13, \"position\": [-0.5, 0.4, 0]}},\n"
        << "      {\"id\": 20, \"name\": \"Prop\", \"transform\": {\"id\": 21, \"position\": [2.8, 1.2, 0.5], "
        << "\"scale\": [0.6, 0.6, 1]}, \"components\": [{\"type\": \"Aerivo.Moments.MomentViewContentSet\", "
        << "\"fields\": {\"Name\": \"Prop\", \"ConfigType\": \"ToggleObject\"}}], \"children\": [\n";
    const auto& props = PhotoProps();
    for (size_t i = 0; i < props.size(); ++i) {
        const int id = 100 + 10 * static_cast<int>(i);
        const std::string meshGuid = Guid("interactive-animation-meshes:" + props[i].animation);
        out << "        {\"id\": " << id << ", \"name\": \"" << props[i].name << "\", \"active\": false, "
            << "\"transform\": {\"id\": " << id + 1 << "}, \"children\": [\n          "
            << DrawnObject(id + 2, "Back", "", MeshRefOf(meshGuid, 1), 5);
        if (props[i].layers > 1) out << ",\n          " << DrawnObject(id + 4, "Front", "", MeshRefOf(meshGuid, 2), 6);
        out << "\n        ]}" << (i + 1 < props.size() ? "," : "") << "\n";
    }
    out << "      ]}";
    const std::vector<Character> characters = Characters();
    for (int slot = 0; slot < 2; ++slot) {
        const int id = 200 + 100 * slot;
        out << ",\n      {\"id\": " << id << ", \"name\": \"Passengers" << slot
            << "\", \"transform\": {\"id\": " << id + 1 << ", \"position\": [" << (slot ? "1.6" : "-3.4")
            << ", -2.6, -0.2], \"scale\": [0.6, 0.6, 1]}, "
            << "\"components\": [{\"type\": \"Aerivo.Moments.MomentViewPassengerContentSet\"}], \"children\": [\n";
        for (size_t c = 0; c < characters.size(); ++c)
            out << "        "
                << DrawnObject(id + 10 + 2 * static_cast<int>(c), characters[c].name, "",
                               MeshRefOf(Guid("passenger-meshes:" + characters[c].name), 9), 40, false)
                << (c + 1 < characters.size() ? "," : "") << "\n";
        out << "      ]}";
    }
    out << "\n    ]\n  }\n}\n";
    return out.str();
}

bool WriteMoments(const std::filesystem::path& folder) {
    bool ok = true;
    for (const char* sub : {"Views", "PhotoPassengers", "PhotoPlanes"}) {
        std::error_code error;
        std::filesystem::create_directories(folder / sub, error);
        ok &= !error;
    }
    ok &= Write(folder / "Views/Generic.template", GenericViewTemplate());
    ok &= Write(folder / "Views/GenericReference.settings",
                Reference(Guid("moment-view-reference:Generic"), Guid("moment-view:Generic")));
    ok &= Write(folder / "Views/Sky.template", SkyTemplate());
    ok &= Write(folder / "Views/SkyReference.settings", Reference(Guid("moment-sky-reference"), Guid("moment-sky")));

    std::string passengers;
    for (const Character& who : Characters()) {
        const std::filesystem::path animations = folder / "PhotoPassengers" / (who.name + "Reactions");
        std::error_code error;
        std::filesystem::create_directories(animations, error);
        ok &= !error;
        for (const Reaction& reaction : Reactions())
            ok &= Write(animations / (reaction.name + ".settings"), PhotoReactionFile(who, reaction));
        ok &= Write(folder / "PhotoPassengers" / (who.name + ".template"), PhotoPassengerTemplate(who));
        passengers += std::string(passengers.empty() ? "" : ",\n") + "    {\"m_PassengerType\": \"" + who.name +
                      "\", \"m_Prefab\": " + GuidRef(Guid("photo-passenger:" + who.name)) + "}";
    }
    ok &=
        Write(folder / "PhotoPassengers.settings", Settings(Guid("photo-passengers"), "Aerivo.Flying.PassengerSpawnSet",
                                                            "{\"m_Passengers\": [\n" + passengers + "\n  ]}"));

    std::string planes;
    for (const PlaneModel& model : PlaneModels()) {
        ok &= Write(folder / "PhotoPlanes" / (model.name + ".template"), PhotoPlaneTemplate(model));
        planes += std::string(planes.empty() ? "" : ",\n") + "    {\"m_PlaneType\": \"" + model.planeType +
                  "\", \"m_Prefab\": " + GuidRef(Guid("photo-plane:" + model.name)) + "}";
    }
    ok &= Write(folder / "PhotoPlanes.settings", Settings(Guid("photo-planes"), "Aerivo.Flying.PlaneSpawnSet",
                                                          "{\"m_Planes\": [\n" + planes + "\n  ]}"));
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    const bool passengers = argc == 4 && std::string(argv[1]) == "--passengers";
    const std::string mode = argc == 3 || passengers ? argv[1] : "";
    if (mode == "--planes") {
        std::error_code error;
        std::filesystem::create_directories(argv[2], error);
        if (error) {
            std::cerr << "mesh_animation_generator: cannot create " << argv[2] << ": " << error.message() << "\n";
            return 1;
        }
        return WritePlanes(argv[2]) ? 0 : 1;
    }
    if (mode == "--props" || mode == "--passengers" || mode == "--interactive" || mode == "--effects" ||
        mode == "--powerups" || mode == "--moments") {
        std::error_code error;
        std::filesystem::create_directories(argv[2], error);
        if (error) {
            std::cerr << "mesh_animation_generator: cannot create " << argv[2] << ": " << error.message() << "\n";
            return 1;
        }
        const bool ok = mode == "--props"        ? WriteProps(argv[2])
                        : mode == "--passengers" ? WritePassengers(argv[2], passengers ? argv[3] : "")
                        : mode == "--effects"    ? WriteEffects(argv[2])
                        : mode == "--powerups"   ? WritePowerups(argv[2])
                        : mode == "--moments"    ? WriteMoments(argv[2])
                                                 : WriteAnimations(argv[2], InteractiveAnimations());
        return ok ? 0 : 1;
    }
    if (argc != 2) {
        std::cerr << "usage: mesh_animation_generator <asset root> | --props <folder> | --passengers <folder> "
                     "[<built-in resource folder>] | --interactive <folder> | --effects <folder> | --planes <folder> | "
                     "--moments <folder> | --powerups <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Animations";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "mesh_animation_generator: cannot create " << folder << ": " << error.message() << "\n";
        return 1;
    }
    const std::vector<Animation> animations = {Flag(), Ball(), Face(), Logo()};
    bool ok = true;
    std::string collection =
        "{\n  \"guid\": \"" + Guid("demo-animation:DemoAnimations") +
        "\",\n  \"type\": \"PelkMesh.MeshAnimationCollection\",\n  \"fields\": {\"m_Animations\": [";
    for (size_t i = 0; i < animations.size(); ++i) {
        const Animation& a = animations[i];
        ok &= Write(folder / (a.name + ".settings"), SettingsFile(a));
        ok &= Write(folder / (a.name + ".mesh"), MeshFile(a));
        ok &= Write(folder / (a.name + ".mesh.meta"), "{ \"guid\": \"" + a.meshGuid + "\" }\n");
        collection += (i ? ", " : "") + std::string("{\"guid\": \"") + a.guid + "\"}";
    }
    collection += "]}\n}\n";
    ok &= Write(folder / "DemoAnimations.settings", collection);
    return ok ? 0 : 1;
}
