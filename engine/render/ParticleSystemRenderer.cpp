/*
 * Turns the live particles of a ParticleSystem into camera-facing, world-aligned or system-aligned
 * quads. System finds and caches the particle system; GetBounds and OnCustomDraw both go through
 * it, take the particles to world space with the same matrix and skip the same non-finite ones, so
 * the box matches what is drawn. OnCustomDraw fills buffers that persist between draws and hands
 * only the filled part to the draw call. The particles are only read here.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CustomDraw.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Engine::ParticleSystemRenderSpace, "Engine.ParticleSystemRenderSpace") {
    type.Value("View", Self::View).Value("World", Self::World).Value("Local", Self::Local);
}

ENGINE_TYPE(Engine::ParticleSystemRenderer, "Engine.ParticleSystemRenderer") {
    type.Base<Engine::CustomDrawRenderer>().Field("m_RenderAlignment", &Self::m_Alignment);
}

namespace Engine {

namespace {

// False as soon as one component is NaN or infinite.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// Only the base part and the alignment are copied. The cached system and the quad buffers start
// empty, so the copy looks up the system on its own object.
ParticleSystemRenderer::ParticleSystemRenderer(const ParticleSystemRenderer& other)
    : CustomDrawRenderer(other), m_Alignment(other.m_Alignment) {}

// Looks the component up only while the cached reference gives null, so a system added later is
// still found. The result is null when there is none, which both callers check.
ParticleSystem* ParticleSystemRenderer::System() const {
    ParticleSystem* system = m_System.Get();
    if (!system) {
        system = GetComponent<ParticleSystem>();
        m_System = system;
    }
    return system;
}

void ParticleSystemRenderer::Awake() {
    // Declares a box, so cameras cull by it; GetBounds supplies the particles' box at each render.
    SetWorldBounds(Bounds(GetTransform()->Position(), Vector3::Zero()));
}

Bounds ParticleSystemRenderer::GetBounds() const {
    const ParticleSystem* system = System();
    if (!system || system->ParticleCount() == 0) return Bounds(GetTransform()->Position(), Vector3::Zero());
    const Matrix4x4 toWorld = system->SimulationToWorldMatrix();
    // Starts inside out, so the first valid particle sets both corners whatever its position.
    Vector3 lo(INFINITY, INFINITY, INFINITY), hi(-INFINITY, -INFINITY, -INFINITY);
    for (const Particle& particle : system->LiveParticles()) {
        const Vector3 c = toWorld.MultiplyPoint3x4(particle.position);
        // A quad turned any way stays within half its diagonal of its centre.
        const float r = std::fabs(system->CurrentSize(particle)) * 0.70710678f;
        if (!Finite(c) || !std::isfinite(r)) continue;
        // The radius comes from the size's magnitude, because a negative size mirrors the quad but
        // covers the same area. A particle of size 2 at x = 3 has a radius of about 1.414 and
        // widens the box to 1.586 to 4.414 on x.
        lo = Vector3::Min(lo, c - Vector3(r, r, r));
        hi = Vector3::Max(hi, c + Vector3(r, r, r));
    }
    // If every particle was skipped, lo is still +infinity and hi -infinity; the test fails and
    // the zero box is returned instead of an infinite one.
    if (!(lo.x <= hi.x)) return Bounds(GetTransform()->Position(), Vector3::Zero());
    Bounds box;
    box.SetMinMax(lo, hi);
    return box;
}

void ParticleSystemRenderer::OnCustomDraw(const CustomDraw& draw) {
    const ParticleSystem* system = System();
    if (!system || system->ParticleCount() == 0) return;
    Vector3 right = Vector3::Right(), up = Vector3::Up();
    switch (m_Alignment) {
        case ParticleSystemRenderSpace::View: {
            const Transform* eye = draw.GetCamera().GetTransform();
            right = eye->Right();
            up = eye->Up();
            break;
        }
        case ParticleSystemRenderSpace::Local:
            right = system->GetTransform()->Right();
            up = system->GetTransform()->Up();
            break;
        case ParticleSystemRenderSpace::World:
            break;
    }
    const std::vector<Particle>& particles = system->LiveParticles();
    const size_t count = particles.size();
    m_Positions.resize(count * 4);
    m_Colors.resize(count * 4);
    m_UV.resize(count * 4);
    // The index buffer only grows. A quad's indices depend on its number alone, so the existing
    // ones stay valid and only the new quads are written: going from 10 to 12 quads starts at quad
    // 10, with 40, 41, 42, 40, 42, 43.
    if (m_Indices.size() < count * 6) {
        const size_t first = m_Indices.size() / 6;
        m_Indices.resize(count * 6);
        for (size_t q = first; q < count; ++q) {
            const int v = static_cast<int>(q * 4);
            const int quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy(quad, quad + 6, m_Indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
    }
    const Matrix4x4 toWorld = system->SimulationToWorldMatrix();
    // Counts the quads written, not the particles visited. Skipped particles leave no gap, so the
    // first drawn * 6 indices refer exactly to the first drawn * 4 vertices.
    size_t drawn = 0;
    for (const Particle& particle : particles) {
        const Vector3 c = toWorld.MultiplyPoint3x4(particle.position);
        const float half = system->CurrentSize(particle) * 0.5f;
        if (!Finite(c) || !std::isfinite(half)) continue; // a broken particle is skipped, not drawn across the view
        const Vector3 r = right * half, u = up * half;
        // Corners run bottom left, top left, top right, bottom right; the uv below and the index
        // pattern above rely on this order.
        Vector3* p = &m_Positions[drawn * 4];
        p[0] = c - r - u;
        p[1] = c - r + u;
        p[2] = c + r + u;
        p[3] = c + r - u;
        Vector2* uv = &m_UV[drawn * 4];
        uv[0] = {0.0f, 0.0f};
        uv[1] = {0.0f, 1.0f};
        uv[2] = {1.0f, 1.0f};
        uv[3] = {1.0f, 0.0f};
        std::fill_n(&m_Colors[drawn * 4], 4, system->CurrentColor(particle));
        ++drawn;
    }
    if (drawn == 0) return;
    // The buffers may be longer than this draw needs, so each span is cut to the quads written.
    draw.DrawTriangles(
        std::span<const Vector3>(m_Positions.data(), drawn * 4), std::span<const Color>(m_Colors.data(), drawn * 4),
        std::span<const Vector2>(m_UV.data(), drawn * 4), std::span<const int>(m_Indices.data(), drawn * 6),
        SharedMaterial().get(), HasPropertyBlock() ? &PropertyBlock() : nullptr);
}

} // namespace Engine
