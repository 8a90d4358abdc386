/*
 * Colours a renderer with a top and a bottom colour taken from a list of pairs. SetProgress stores
 * the position along the list; Blend reads it, works out both colours and hands them to the
 * renderer in a property block. Update and the gizmo callback both run Blend, so a new position
 * shows at the next of these calls.
 */
#include "src/family/ulmatra/Gradient.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/Shader.h"

#include <cmath>

ENGINE_TYPE(Branding::Ulmatra::Gradient::Pair, "Branding.Ulmatra.Gradient.Pair") {
    type.Field("m_TopColor", &Self::m_TopColor).Field("m_BottomColor", &Self::m_BottomColor);
}

ENGINE_TYPE(Branding::Ulmatra::Gradient, "Branding.Ulmatra.Gradient") {
    type.Base<Engine::Behaviour>()
        .Field("m_Interval", &Self::m_Interval)
        .Field("m_Pairs", &Self::m_Pairs)
        .Method("OnDrawGizmos", &Self::OnDrawGizmos);
}

namespace Branding::Ulmatra {

// The cached renderer, block and warning flag are left out, so the copy looks up its own.
Gradient::Gradient(const Gradient& other)
    : Engine::Behaviour(other), m_Interval(other.m_Interval), m_Pairs(other.m_Pairs) {}

void Gradient::SetProgress(float progress) {
    // NaN fails every ordered comparison, so a clamp may let it through, and Blend would then turn
    // it into a list index.
    if (std::isnan(progress)) {
        Engine::Log::Error(ToString() + ": progress is not a number", this);
        return;
    }
    m_Interval = Engine::Mathf::Clamp01(progress);
}

Engine::Renderer* Gradient::GetRenderer() {
    if (!m_Renderer) m_Renderer = GetComponent<Engine::Renderer>();
    return m_Renderer.Get();
}

Engine::MaterialPropertyBlock& Gradient::Block() {
    if (!m_Block) m_Block.emplace();
    return *m_Block;
}

void Gradient::Blend() {
    // Static, so the names are resolved once and the ids shared by all instances.
    static const int topId = Engine::Shader::PropertyToID("_TopColor");
    static const int bottomId = Engine::Shader::PropertyToID("_BottomColor");
    Engine::Renderer* renderer = GetRenderer();
    if (!renderer) {
        if (!m_WarnedNoRenderer) Engine::Log::Warning(ToString() + ": no renderer to colour", this);
        m_WarnedNoRenderer = true;
        return;
    }
    Engine::MaterialPropertyBlock& block = Block();
    const size_t count = m_Pairs.size();
    if (count == 0) {
        block.SetColor(topId, Engine::Color::Black());
        block.SetColor(bottomId, Engine::Color::White());
    } else if (count == 1) {
        block.SetColor(topId, m_Pairs[0].m_TopColor);
        block.SetColor(bottomId, m_Pairs[0].m_BottomColor);
    } else {
        // Clamped again because m_Interval is also a reflected field and can be filled without
        // SetProgress. The clamp keeps both indices inside the list. With three pairs and 0.75, a
        // is 1.5, so pairs 1 and 2 mix about half and half; with 1, a is 2 and both indices are 2.
        const float a = Engine::Mathf::Clamp01(m_Interval) * static_cast<float>(count - 1);
        const float lo = std::floor(a);
        const float hi = std::ceil(a);
        // The small offset makes a whole-number position read t = 1 instead of 0 / 0.
        const float t = (a - lo + 0.0001f) / (hi - lo + 0.0001f);
        const Pair& from = m_Pairs[static_cast<size_t>(lo)];
        const Pair& to = m_Pairs[static_cast<size_t>(hi)];
        block.SetColor(topId, Engine::Color::Lerp(from.m_TopColor, to.m_TopColor, t));
        block.SetColor(bottomId, Engine::Color::Lerp(from.m_BottomColor, to.m_BottomColor, t));
    }
    renderer->SetPropertyBlock(block);
}

} // namespace Branding::Ulmatra
