/*
 * Runs a ribbon and its splotch particles in one colour shared by all paint trails. SetColour only
 * stores that colour; a trail takes it over in UpdateColour, called when it is initialized and
 * when its buff is refreshed. State changes start and stop the particles, and Detach leaves the
 * ribbon in place until its points have had time to expire.
 */
#include "src/game/flying/trails/PaintTrail.h"

#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystemRenderer.h"

ENGINE_TYPE(Aerivo::Flying::Trails::PaintTrail, "Aerivo.Flying.Trails.PaintTrail") {
    type.Base<Engine::Behaviour>()
        .Field("m_TrailConfig", &Self::m_TrailConfig)
        .Field("SplotchParticles", &Self::m_SplotchParticles);
}

namespace Aerivo::Flying::Trails {

namespace {
Engine::Color g_Colour(0, 0, 0, 1);
// A static outlives the trails that use it, so the registered reset puts back opaque black.
void ResetColour() {
    g_Colour = Engine::Color(0, 0, 0, 1);
}
ENGINE_STATIC_RESET(ResetColour);
} // namespace

Engine::Color PaintTrail::Colour() {
    return g_Colour;
}

void PaintTrail::SetColour(const Engine::Color& colour) {
    g_Colour = colour;
}

FlightTrailRenderer* PaintTrail::Trail() {
    if (!m_Trail) m_Trail = GetComponent<FlightTrailRenderer>();
    return m_Trail.Get();
}

Engine::ParticleSystem* PaintTrail::SplotchParticles() {
    if (!m_SplotchParticles) m_SplotchParticles = GetComponentInChildren<Engine::ParticleSystem>(true);
    return m_SplotchParticles.Get();
}

void PaintTrail::Initialize(Engine::Transform* parent) {
    // A removal scheduled by an earlier Detach would take this reused trail away from its new carrier.
    CancelInvoke(m_PendingDestroy);
    m_PendingDestroy = {};
    Restart();
    Utility::AerivoExtensions::AffixTo(Transform(), parent);
    if (FlightTrailRenderer* trail = Trail()) {
        // Drops points from an earlier use, which would otherwise join the old place to the new
        // carrier.
        trail->Clear();
        trail->SetEnabled(true);
        UpdateColour();
    }
    SetState(PaintTrailState::Attached);
}

void PaintTrail::Detach(Engine::Transform* parent) {
    Transform()->SetParent(parent, true);
    if (FlightTrailRenderer* trail = Trail()) {
        // The delay equals a point's lifetime: with a duration of 2 s, removal comes 2 s after the
        // detach. The handle is kept so that Initialize can cancel it.
        m_PendingDestroy = Invoke([this] { Destroy(); }, trail->Duration(), "Destroy");
        SetState(PaintTrailState::Detached);
    } else {
        // Nothing to fade: it ends at once, and ends Unknown (back in its pool), not Detached.
        SetState(PaintTrailState::Detached);
        Destroy();
    }
}

void PaintTrail::OnBuffRefresh(Buffs::IBuff* buff, const Engine::GameObject* refreshPrefab, Engine::Transform* source) {
    (void)buff;
    (void)refreshPrefab;
    (void)source;
    UpdateColour();
}

void PaintTrail::Shift(Engine::Vector2 delta) {
    // The points lie in world space and need the shift either way. While attached, the object
    // moves with its carrier, so shifting it here as well would count the move twice.
    if (FlightTrailRenderer* trail = Trail()) trail->Shift(delta, State() == PaintTrailState::Detached);
}

void PaintTrail::OnTeleport(Interactive::ITeleportable* teleportable, const Engine::Vector2& delta) {
    (void)teleportable;
    Shift(delta);
}

void PaintTrail::UpdateColour() {
    // Only the first strip takes the shared colour; further strips keep their own.
    if (FlightTrailRenderer* trail = Trail(); trail && !trail->Strips().empty())
        trail->Strips()[0].Colour().SetColor(g_Colour);
    if (Engine::ParticleSystem* splotches = SplotchParticles())
        if (auto* renderer = splotches->GetComponent<Engine::ParticleSystemRenderer>()) {
            // Through a property block: the shared splotch material stays untouched.
            Engine::MaterialPropertyBlock block;
            // Reads the current block first, so that setting it back keeps the renderer's other
            // overrides.
            renderer->GetPropertyBlock(block);
            block.SetColor("_Color", g_Colour);
            renderer->SetPropertyBlock(block);
        }
}

// Unknown neither starts nor stops the particles.
void PaintTrail::DidChangeState(PaintTrailState from, PaintTrailState to) {
    (void)from;
    Engine::ParticleSystem* splotches = SplotchParticles();
    if (!splotches) return;
    if (to == PaintTrailState::Detached) splotches->Stop();
    if (to == PaintTrailState::Attached) splotches->Play();
}

} // namespace Aerivo::Flying::Trails
