#pragma once

#include "src/drawing/IDrawingTool.h"
#include "src/drawing/Line.h"
#include "src/drawing/LineGeometry.h"
#include "src/drawing/LineOptions.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <map>
#include <optional>

namespace PelkDrawing {

// Paints one smooth stroke per finger into the surface's picture. Each render gathers what every line added
// since the last render into one mesh and draws it once into the picture, which keeps everything drawn before.
class LineDrawingTool : public Engine::Behaviour, public IDrawingTool {
public:
    LineDrawingTool() = default;
    // A copy keeps the settings and the lines; it builds its own geometry and mesh.
    LineDrawingTool(const LineDrawingTool& other);

    Engine::Color Color() const { return m_Color; }
    void SetColor(const Engine::Color& color) { m_Color = color; }
    LineGeometry& Geometry();
    std::map<int, Line>& Lines() { return m_Lines; }
    // Null draws with the default vertex-colour material.
    const Engine::Asset<Engine::Material>& Material() const { return m_Material; }
    void SetMaterial(Engine::Asset<Engine::Material> material) { m_Material = std::move(material); }
    const Engine::Asset<Engine::Mesh>& Mesh();
    LineOptions& Options() { return m_Options; }
    void SetOptions(const LineOptions& options) { m_Options = options; }

    void OnRender(DrawingSurface& surface) override;
    bool OnTouchBegan(DrawingSurface& surface, PelkTouch::Touch& touch) override;
    void OnTouchMoved(DrawingSurface& surface, PelkTouch::Touch& touch) override;
    void OnTouchEnded(DrawingSurface& surface, PelkTouch::Touch& touch) override;
    void OnTouchCancelled(DrawingSurface& surface, PelkTouch::Touch& touch) override;

    Line* FindLine(int key);
    // A new line under the key, replacing one that was there.
    Line& CreateLine(int key);
    Line& FindOrCreateLine(int key);
    // Stores a copy of the line under the key; null removes the key.
    void SetLine(int key, const Line* line);
    void RemoveLine(int key) { SetLine(key, nullptr); }
    // The line's last rendered point, or (0, 0) when the touch has no line.
    Engine::Vector2 GetLastRenderedPoint(const PelkTouch::Touch& touch);

    // The authoring defaults: black, the default options.
    void Reset();

    // Maps the surface parent's space onto the picture's unit square.
    static Engine::Matrix4x4 GetMeshMatrix(const DrawingSurface& surface);
    // The unit square's projection, cancelling the view of the camera rendering now (if one is).
    static Engine::Matrix4x4 GetProjectionMatrix();

private:
    ENGINE_TYPE_ACCESS(LineDrawingTool);

    Engine::Color m_Color = Engine::Color::Black();
    std::optional<LineGeometry> m_Geometry;
    std::map<int, Line> m_Lines;
    Engine::Asset<Engine::Material> m_Material;
    Engine::Asset<Engine::Mesh> m_Mesh;
    LineOptions m_Options;
};

} // namespace PelkDrawing
