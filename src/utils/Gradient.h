#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector3.h"
#include "src/utils/GradientOrientation.h"

#include <array>
#include <vector>

namespace Engine {
class Mesh;
}

namespace PelkUtils {

// Draws a two-colour unit quad through the object's mesh filter: Horizontal goes From (left) to To (right),
// Vertical From (top) to To (bottom). The quad's mesh ("Gradient", hidden, never saved) is built on first
// need and destroyed with the component.
class Gradient : public Engine::Behaviour {
public:
    Gradient() = default;
    // A copy builds its own mesh.
    Gradient(const Gradient& other);

    GradientOrientation Orientation = GradientOrientation::Horizontal;
    Engine::Color From;
    Engine::Color To;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Build();

    std::array<Engine::Color32, 4> m_Colors{};
    Engine::Asset<Engine::Mesh> m_Mesh;
    std::vector<int> m_Triangles;
    std::vector<Engine::Vector3> m_Vertices;
};

} // namespace PelkUtils
