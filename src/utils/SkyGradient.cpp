/*
 * Turns gradients into a lookup texture and passes it, with a progress value, to the renderer
 * through one property block. Start bakes the ramp and then sends the progress. Later SetProgress
 * calls send only the number, while edits to the gradient list need another CreateColorRamp call
 * to reach the texture. Both paths reuse the same lazily created block.
 */
#include "src/utils/SkyGradient.h"

#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(PelkUtils::SkyGradient, "PelkUtils.SkyGradient") {
    type.Base<Engine::Behaviour>()
        .Field("m_Interval", &Self::m_Interval)
        .Field("m_GradientColors", &Self::m_GradientColors)
        .Method("CreateColorRamp", &Self::CreateColorRamp)
        .Method("UpdateProgress", &Self::UpdateProgress);
}

namespace PelkUtils {

// The ramp, block and renderer reference start empty in the copy and are created or found on first
// use.
SkyGradient::SkyGradient(const SkyGradient& other)
    : Engine::Behaviour(other), m_Interval(other.m_Interval), m_GradientColors(other.m_GradientColors) {}

void SkyGradient::SetProgress(float progress) {
    if (std::isnan(progress)) {
        Engine::Log::Error(ToString() + ": progress is not a number", this);
        return;
    }
    m_Interval = Engine::Mathf::Clamp01(progress);
    UpdateProgress();
}

Engine::Renderer* SkyGradient::GetRenderer() {
    if (!m_Renderer) m_Renderer = GetComponent<Engine::Renderer>();
    return m_Renderer.Get();
}

Engine::MaterialPropertyBlock& SkyGradient::PropertyBlock() {
    if (!m_MaterialPropertyBlock) m_MaterialPropertyBlock.emplace();
    return *m_MaterialPropertyBlock;
}

void SkyGradient::InitializeGradientColors() {
    Engine::Gradient gradient;
    gradient.SetKeys({{Engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 0.0f}, {Engine::Color(1.0f, 1.0f, 1.0f, 1.0f), 1.0f}},
                     {{1.0f, 0.0f}, {1.0f, 1.0f}});
    m_GradientColors.push_back(gradient);
}

void SkyGradient::Start() {
    CreateColorRamp();
    UpdateProgress();
}

void SkyGradient::CreateColorRamp() {
    Engine::Renderer* renderer = GetRenderer();
    if (!renderer) return;
    if (m_GradientColors.empty()) InitializeGradientColors();

    const int width = static_cast<int>(m_GradientColors.size());
    // Baking again with the same number of gradients rewrites the existing texture; only a change
    // of size allocates a new one.
    if (!m_ColorRamp || m_ColorRamp->Width() != width || m_ColorRamp->Height() != GRADIENT_MAX_COLORS) {
        m_ColorRamp = Engine::Texture2D::Create(width, GRADIENT_MAX_COLORS, Engine::TextureFormat::RGBA32);
        m_ColorRamp->SetName("SkyGradient");
    }
    m_ColorRamp->SetFilterMode(Engine::FilterMode::Bilinear);
    m_ColorRamp->SetWrapMode(Engine::TextureWrapMode::Clamp);

    std::vector<Engine::Color> pixels(static_cast<size_t>(width) * GRADIENT_MAX_COLORS);
    for (int j = 0; j < GRADIENT_MAX_COLORS; ++j) {
        // Dividing by 127 rather than 128 puts the last row exactly on t = 1.
        const float t = static_cast<float>(j) / (GRADIENT_MAX_COLORS - 1);
        // Pixels are stored row by row: with 3 gradients, row 2 of gradient 1 is pixel 2 * 3 + 1 =
        // 7.
        for (int i = 0; i < width; ++i)
            pixels[static_cast<size_t>(j) * width + i] = m_GradientColors[static_cast<size_t>(i)].Evaluate(t);
    }
    m_ColorRamp->SetPixels(pixels);
    m_ColorRamp->Apply();

    PropertyBlock().SetTexture(MainTexProperty, m_ColorRamp);
    renderer->SetPropertyBlock(PropertyBlock());
}

void SkyGradient::UpdateProgress() {
    Engine::Renderer* renderer = GetRenderer();
    if (!renderer) return;
    PropertyBlock().SetFloat(ProgressProperty, m_Interval);
    renderer->SetPropertyBlock(PropertyBlock());
}

} // namespace PelkUtils
