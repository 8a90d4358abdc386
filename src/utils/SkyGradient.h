#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Gradient.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <optional>
#include <vector>

namespace PelkUtils {

// Bakes a list of colour gradients into a ramp texture for the sky's shader ("_MainTex": one column per
// gradient, GRADIENT_MAX_COLORS rows from t = 0 at the bottom to 1 at the top) and feeds it a progress
// value ("_Progress", 0..1) through the renderer's property block.
class SkyGradient : public Engine::Behaviour {
public:
    static constexpr int GRADIENT_MAX_COLORS = 128;
    static constexpr const char* MainTexProperty = "_MainTex";
    static constexpr const char* ProgressProperty = "_Progress";

    SkyGradient() = default;
    // A copy bakes its own ramp: the texture and the block are not shared.
    SkyGradient(const SkyGradient& other);

    float Progress() const { return m_Interval; }
    // Clamped to [0, 1]; a value that is not a number is refused (logged).
    void SetProgress(float progress);
    const Engine::Asset<Engine::Texture2D>& ColorRamp() const { return m_ColorRamp; }
    std::vector<Engine::Gradient>& GradientColors() { return m_GradientColors; }

    // Nothing without a renderer on the object; an empty list first gets one black-to-white gradient.
    void CreateColorRamp();
    void UpdateProgress();
    // One opaque gradient from black at 0 to white at 1.
    void InitializeGradientColors();

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(SkyGradient);

    Engine::Renderer* GetRenderer();
    Engine::MaterialPropertyBlock& PropertyBlock();

    float m_Interval = 0.0f;
    std::vector<Engine::Gradient> m_GradientColors;
    Engine::Asset<Engine::Texture2D> m_ColorRamp;
    std::optional<Engine::MaterialPropertyBlock> m_MaterialPropertyBlock;
    Engine::Ref<Engine::Renderer> m_Renderer;
};

} // namespace PelkUtils
