// Writes the meshes of the game's world-space buttons as one mesh file: the take-off arrows (right, left), the
// hangar's choose button, the pad a waiting passenger stands on, the landing arrow over the runway, the idle
// hint's finger (for a plane facing right, left) and the photo pile's skip button. Each is a flat
// shape in the x-y plane around its origin, about two units across, with a darker rim drawn first (a mesh draws in
// triangle order).
//
//   button_mesh_generator <mesh file>
//
// The output is checked in (assets/Aerivo/_Resources_/UI/ButtonMeshes.mesh); the build target button_meshes
// writes it again.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Point {
    double x;
    double y;
};

struct Mesh {
    int id;
    std::string name;
    std::vector<Point> vertices;
    std::vector<int> triangles;
    std::vector<std::string> colors;

    // A convex outline as a fan around its first point.
    void Fan(const std::vector<Point>& outline, const std::string& color) {
        const int first = static_cast<int>(vertices.size());
        for (const Point& p : outline) {
            vertices.push_back(p);
            colors.push_back(color);
        }
        for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) {
            triangles.push_back(first);
            triangles.push_back(first + i + 1);
            triangles.push_back(first + i);
        }
    }
    // A band of the given width along a polyline: one quad per segment.
    void Stroke(const std::vector<Point>& line, double width, const std::string& color) {
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const Point a = line[i], b = line[i + 1];
            const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
            const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
            Fan({{a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny}, {a.x + nx, a.y + ny}}, color);
        }
    }
};

std::vector<Point> Ellipse(double cx, double cy, double rx, double ry, int segments) {
    std::vector<Point> points;
    for (int i = 0; i < segments; ++i) {
        const double angle = 2 * std::numbers::pi * i / segments;
        points.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
    }
    return points;
}

std::vector<Point> Scaled(std::vector<Point> points, double sx, double sy) {
    for (Point& p : points) {
        p.x *= sx;
        p.y *= sy;
    }
    return points;
}

// An arrow pointing along +x (mirrored by direction -1): a shaft and a head, each convex.
Mesh Arrow(int id, const std::string& name, double direction) {
    const std::vector<Point> shaft = {{-0.9, -0.28}, {0.05, -0.28}, {0.05, 0.28}, {-0.9, 0.28}};
    const std::vector<Point> head = {{0.0, -0.8}, {0.9, 0.0}, {0.0, 0.8}};
    Mesh mesh{id, name, {}, {}, {}};
    const double rim = 1.14;
    for (const auto& [part, scale, color] : {std::tuple{&shaft, rim, "#C2571A"}, std::tuple{&head, rim, "#C2571A"},
                                             std::tuple{&shaft, 1.0, "#FFC83D"}, std::tuple{&head, 1.0, "#FFC83D"}}) {
        std::vector<Point> points = Scaled(*part, direction * scale, scale);
        if (direction < 0) points = std::vector<Point>(points.rbegin(), points.rend());
        mesh.Fan(points, color);
    }
    return mesh;
}

// The take-off arrow turned to point down, at the runway.
Mesh LandingArrow() {
    Mesh mesh = Arrow(5, "LandingArrow", 1);
    for (Point& p : mesh.vertices)
        p = {p.y, -p.x};
    return mesh;
}

Mesh Choose() {
    Mesh mesh{3, "ChooseButton", {}, {}, {}};
    mesh.Fan(Ellipse(0, 0, 1.0, 1.0, 40), "#1F7A4D");
    mesh.Fan(Ellipse(0, 0, 0.88, 0.88, 40), "#3DBE7A");
    mesh.Stroke({{-0.48, 0.02}, {-0.14, -0.34}, {0.52, 0.38}}, 0.2, "#FFFFFF");
    return mesh;
}

Mesh PassengerPad() {
    Mesh mesh{4, "PassengerPad", {}, {}, {}};
    mesh.Fan(Ellipse(0, -0.08, 1.0, 0.3, 36), "#3F7F55");
    mesh.Fan(Ellipse(0, 0, 1.0, 0.3, 36), "#8FD694");
    return mesh;
}

// The idle hint: a hand whose finger points up at the plane with two taps above it, the thumb on the side the plane
// faces (mirrored by direction -1). The rim is the same shapes drawn larger first.
Mesh HintFinger(int id, const std::string& name, double direction) {
    std::vector<Point> finger = {{-0.14, -0.2}, {0.14, -0.2}, {0.14, 0.42}};
    for (const Point& p : Ellipse(0, 0.42, 0.14, 0.14, 12))
        if (p.y > 0.42) finger.push_back(p);
    finger.push_back({-0.14, 0.42});
    const std::vector<Point> palm = Ellipse(0, -0.45, 0.4, 0.34, 24);
    const std::vector<Point> thumb = Ellipse(0.36, -0.3, 0.13, 0.22, 16);
    Mesh mesh{id, name, {}, {}, {}};
    const auto place = [direction](std::vector<Point> points, double grow, Point centre) {
        for (Point& p : points)
            p = {direction * (centre.x + (p.x - centre.x) * grow), centre.y + (p.y - centre.y) * grow};
        if (direction < 0) points = std::vector<Point>(points.rbegin(), points.rend());
        return points;
    };
    for (const auto& [grow, color] : {std::pair{1.18, "#8A5A3C"}, std::pair{1.0, "#FFD9B8"}}) {
        mesh.Fan(place(palm, grow, {0, -0.45}), color);
        mesh.Fan(place(finger, grow, {0, 0.1}), color);
        mesh.Fan(place(thumb, grow, {0.36, -0.3}), color);
    }
    for (double radius : {0.24, 0.4}) {
        std::vector<Point> arc;
        for (int i = 0; i <= 8; ++i) {
            const double angle = std::numbers::pi * (0.2 + 0.6 * i / 8);
            arc.push_back({radius * std::cos(angle), 0.62 + radius * std::sin(angle)});
        }
        std::vector<Point> line = place(arc, 1, {0, 0});
        if (direction < 0) line = std::vector<Point>(line.rbegin(), line.rend());
        mesh.Stroke(line, 0.07, "#FFFFFF");
    }
    return mesh;
}

// A round button with two triangles pointing on, as for skipping ahead.
Mesh SkipPhotos() {
    Mesh mesh{8, "SkipPhotosButton", {}, {}, {}};
    mesh.Fan(Ellipse(0, 0, 1.0, 1.0, 40), "#2B5C8A");
    mesh.Fan(Ellipse(0, 0, 0.88, 0.88, 40), "#5FA8E8");
    mesh.Fan({{-0.5, -0.4}, {0.0, 0.0}, {-0.5, 0.4}}, "#FFFFFF");
    mesh.Fan({{0.0, -0.4}, {0.5, 0.0}, {0.0, 0.4}}, "#FFFFFF");
    return mesh;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", std::abs(value) < 5e-5 ? 0.0 : value);
    return text;
}

std::string Json(const std::vector<Mesh>& meshes) {
    std::string out = "{\"meshes\": [\n";
    for (size_t m = 0; m < meshes.size(); ++m) {
        const Mesh& mesh = meshes[m];
        out += "  {\"id\": " + std::to_string(mesh.id) + ", \"name\": \"" + mesh.name + "\",\n   \"vertices\": [";
        for (size_t i = 0; i < mesh.vertices.size(); ++i)
            out += (i ? ", [" : "[") + Number(mesh.vertices[i].x) + ", " + Number(mesh.vertices[i].y) + "]";
        out += "],\n   \"triangles\": [";
        for (size_t i = 0; i < mesh.triangles.size(); ++i)
            out += (i ? ", " : "") + std::to_string(mesh.triangles[i]);
        out += "],\n   \"colors\": [";
        for (size_t i = 0; i < mesh.colors.size(); ++i)
            out += (i ? ", \"" : "\"") + mesh.colors[i] + "\"";
        out += std::string("]}") + (m + 1 < meshes.size() ? ",\n" : "\n");
    }
    return out + "]}\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: button_mesh_generator <mesh file>\n";
        return 2;
    }
    const std::vector<Mesh> meshes = {Arrow(1, "TakeOffArrowRight", 1),
                                      Arrow(2, "TakeOffArrowLeft", -1),
                                      Choose(),
                                      PassengerPad(),
                                      LandingArrow(),
                                      HintFinger(6, "HintFingerRight", 1),
                                      HintFinger(7, "HintFingerLeft", -1),
                                      SkipPhotos()};
    std::ofstream file(argv[1], std::ios::binary);
    file << Json(meshes);
    if (!file) {
        std::cerr << "button_mesh_generator: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
