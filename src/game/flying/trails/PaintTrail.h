#pragma once

#include "src/game/flying/trails/FlightTrailRenderer.h"
#include "src/game/flying/trails/PaintTrailState.h"
#include "src/game/flying/trails/PlaneTrail.h"

#include "engine/core/DelayedCallHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/ParticleSystem.h"

namespace Aerivo::Flying::Trails {

// Paints the sky in one colour shared by every paint trail (the paint power-up chooses it): a ribbon (the flight
// trail renderer on the same object) and paint splotches beside it. Once let go the ribbon ages out and the
// splotches stop emitting; it ends after the ribbon's duration.
class PaintTrail : public PlaneTrail<PaintTrailState> {
public:
    // Black until the paint power-up first sets it.
    static Engine::Color Colour();
    static void SetColour(const Engine::Color& colour);

    void Initialize(Engine::Transform* parent) override;
    void Detach(Engine::Transform* parent) override;
    // Collecting the power-up again changed the shared colour.
    void OnBuffRefresh(Buffs::IBuff* buff, const Engine::GameObject* refreshPrefab, Engine::Transform* source) override;
    void Shift(Engine::Vector2 delta) override;
    void OnTeleport(Interactive::ITeleportable* teleportable, const Engine::Vector2& delta) override;

    // The authored splotches, else the first particle system on the object or below it.
    Engine::ParticleSystem* SplotchParticles();
    FlightTrailRenderer* Trail();
    // Whether the removal Detach scheduled is still to come.
    bool IsDestroyPending() const { return IsInvoking(m_PendingDestroy); }

protected:
    void DidChangeState(PaintTrailState from, PaintTrailState to) override;

private:
    ENGINE_TYPE_ACCESS(PaintTrail);

    void UpdateColour();

    Engine::Ref<Engine::ParticleSystem> m_SplotchParticles;
    Engine::Ref<FlightTrailRenderer> m_Trail;
    Engine::DelayedCallHandle m_PendingDestroy;
};

} // namespace Aerivo::Flying::Trails
