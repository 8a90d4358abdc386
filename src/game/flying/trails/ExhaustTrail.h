#pragma once

#include "src/game/flying/trails/ExhaustTrailState.h"
#include "src/game/flying/trails/FlightTrailRenderer.h"
#include "src/game/flying/trails/PlaneTrail.h"

#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace Aerivo::Flying::Trails {

// The exhaust plume: a ribbon (the flight trail renderer on the same object) that starts with a uniform width,
// widens at the tail during the first second of flight, widens further once let go and fades out over half the
// ribbon's duration.
class ExhaustTrail : public PlaneTrail<ExhaustTrailState> {
public:
    void Initialize(Engine::Transform* parent) override;
    void Detach(Engine::Transform* parent) override;
    // Moves the ribbon's points, and the trail object too once detached (attached, it moves with its carrier).
    void Shift(Engine::Vector2 delta) override;
    // The ribbon jumps with the plane instead of stretching across the teleport.
    void OnTeleport(Interactive::ITeleportable* teleportable, const Engine::Vector2& delta) override;

    float AttachTime() const { return m_AttachTime; }
    void SetAttachTime(float time) { m_AttachTime = time; }
    bool CanGrow() const { return m_CanGrow; }
    void SetCanGrow(bool canGrow) { m_CanGrow = canGrow; }
    float DetachDuration() const { return m_DetachDuration; }
    void SetDetachDuration(float seconds) { m_DetachDuration = seconds; }
    float OriginalStartWidth() const { return m_OriginalStartWidth; }
    void SetOriginalStartWidth(float width) { m_OriginalStartWidth = width; }
    float OriginalEndWidth() const { return m_OriginalEndWidth; }
    void SetOriginalEndWidth(float width) { m_OriginalEndWidth = width; }
    // The renderer on the same object, looked up while none is found; the first found gives the authored widths.
    FlightTrailRenderer* Trail();
    // Without a renderer they read 0 and write nothing.
    float TrailStartWidth() { return Trail() ? Trail()->StartWidth() : 0.0f; }
    void SetTrailStartWidth(float width) {
        if (Trail()) Trail()->SetStartWidth(width);
    }
    float TrailEndWidth() { return Trail() ? Trail()->EndWidth() : 0.0f; }
    void SetTrailEndWidth(float width) {
        if (Trail()) Trail()->SetEndWidth(width);
    }

protected:
    void WillChangeState(ExhaustTrailState from, ExhaustTrailState to) override;
    void DidChangeState(ExhaustTrailState from, ExhaustTrailState to) override;

private:
    ENGINE_TYPE_ACCESS(ExhaustTrail);

    void UpdateWidth();
    Engine::Routine UpdateAttachedAsync();
    Engine::Routine UpdateDetachedAsync();

    Engine::Ref<FlightTrailRenderer> m_Trail;
    float m_AttachTime = 0.0f;
    bool m_CanGrow = false;
    float m_DetachDuration = 0.0f;
    float m_OriginalStartWidth = 0.0f;
    float m_OriginalEndWidth = 0.0f;
};

} // namespace Aerivo::Flying::Trails
