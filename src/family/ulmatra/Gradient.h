#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <vector>

namespace Branding::Ulmatra {

// A two-colour backdrop ("_TopColor", "_BottomColor") blended along the list of colour pairs by Progress,
// written to the renderer's property block every frame.
class Gradient : public Engine::Behaviour {
public:
    struct Pair {
        Engine::Color m_TopColor;
        Engine::Color m_BottomColor;
    };

    Gradient() = default;
    // A copy finds its own renderer and makes its own block.
    Gradient(const Gradient& other);

    float Progress() const { return m_Interval; }
    // Clamped to [0, 1]; a value that is not a number is refused (logged).
    void SetProgress(float progress);
    const std::vector<Pair>& Pairs() const { return m_Pairs; }
    void SetPairs(std::vector<Pair> pairs) { m_Pairs = std::move(pairs); }

    // The blend written now: with no pair black over white, with one pair its colours, else between the two
    // pairs around Progress x (count - 1).
    void Blend();
    // The editor draws the blend while the object is selected too.
    void OnDrawGizmos() { Blend(); }

    Engine::Renderer* GetRenderer();
    Engine::MaterialPropertyBlock& Block();

protected:
    void Update() override { Blend(); }

private:
    ENGINE_TYPE_ACCESS(Gradient);

    std::optional<Engine::MaterialPropertyBlock> m_Block;
    Engine::Ref<Engine::Renderer> m_Renderer;
    float m_Interval = 0.5f;
    std::vector<Pair> m_Pairs;
    bool m_WarnedNoRenderer = false;
};

} // namespace Branding::Ulmatra
