#pragma once

#include "src/game/terrain/ISkyTinter.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Terrain {

// A circle in x and y that pulls the sky and the prop tint toward its colour: fully inside AbsoluteRadius, fading to
// nothing over the GradientRadius ring outside it. Registered with the current sky controller while it exists.
class SkyTinterArea : public Engine::Behaviour, public ISkyTinter {
    ENGINE_TYPE_ACCESS(SkyTinterArea);

public:
    Engine::Color ApplySkyTint(Engine::Vector3 position, Engine::Color currentColor) override;
    Engine::Color ApplyObjectTint(Engine::Vector3 position, Engine::Color currentColor) override;
    virtual void Reset();

    Engine::Color ToColor() const { return m_ToColor; }
    void SetToColor(Engine::Color color) { m_ToColor = color; }
    float AbsoluteRadius() const { return m_AbsoluteRadius; }
    void SetAbsoluteRadius(float radius) { m_AbsoluteRadius = radius; }
    float GradientRadius() const { return m_GradientRadius; }
    void SetGradientRadius(float radius) { m_GradientRadius = radius; }
    float FullRadius() const { return m_AbsoluteRadius + m_GradientRadius; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Color Tint(Engine::Vector3 position, Engine::Color currentColor);

    Engine::Color m_ToColor{0.0f, 0.0f, 0.0f, 1.0f};
    float m_AbsoluteRadius = 3.0f;
    float m_GradientRadius = 3.0f;
};

} // namespace Aerivo::Terrain
