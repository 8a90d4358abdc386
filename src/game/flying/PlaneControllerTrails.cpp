/*
 * Keeps the plane's trail in step with its throttle and buffs, and fires bullets. A trail or
 * bullet is first requested from the BuffController, with the plane's own pools as the fallback.
 * SetIsThrottleOn drives the trail and the engine sounds, while buff events may replace the trail
 * in between. m_Trail holds the one attached trail, and AttachTrail does nothing while it is set,
 * so a change must detach first.
 */
#include "src/game/flying/PlaneController.h"

#include "src/game/flying/buffs/BuffController.h"
#include "src/game/flying/buffs/BuffExtensions.h"
#include "src/game/flying/trails/IPlaneTrail.h"
#include "src/utils/GameObjectPool.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Aerivo::Flying {

namespace {

using Engine::Vector3;

// Trail buffs of any priority may supply the plane's trail.
constexpr int AnyTrailPriority = -9999;

} // namespace

// --- trails and weapon ----------------------------------------------------------------------------------------------

PelkUtils::GameObjectPool* PlaneController::DefaultThrottleOnTrailPool() const {
    return m_DefaultThrottleOnTrailPool ? m_DefaultThrottleOnTrailPool->GetComponent<PelkUtils::GameObjectPool>()
                                        : nullptr;
}

PelkUtils::GameObjectPool* PlaneController::DefaultThrottleOffTrailPool() const {
    return m_DefaultThrottleOffTrailPool ? m_DefaultThrottleOffTrailPool->GetComponent<PelkUtils::GameObjectPool>()
                                         : nullptr;
}

PelkUtils::GameObjectPool* PlaneController::BulletPool() const {
    return m_BulletPool ? m_BulletPool->GetComponent<PelkUtils::GameObjectPool>() : nullptr;
}

void PlaneController::SetIsThrottleOn(bool on) {
    if (on == m_IsThrottleOn) return;
    // Set before the handlers run, because AttachTrail reads it to choose the trail.
    m_IsThrottleOn = on;
    if (on)
        OnThrottleStart();
    else
        OnThrottleStop();
}

void PlaneController::OnThrottleStart() {
    // A trail that also suits the open throttle stays, and AttachTrail then returns at once.
    // Otherwise it makes way for a new one.
    if (m_Trail && !m_Trail->Config().IsActiveForThrottle(true)) DetachTrail();
    AttachTrail();
    if (m_Trail) m_Trail->OnPlaneThrottleStart();
    PlayGasSound(true);
}

void PlaneController::OnThrottleStop() {
    if (m_Trail) {
        // The trail hears of the stop before it may be detached. If no trail is attached, none is
        // added here.
        m_Trail->OnPlaneThrottleStop();
        if (!m_Trail->Config().IsActiveForThrottle(false)) {
            DetachTrail();
            AttachTrail();
        } else {
            Buffs::BuffController::Instance()->UseTrail(this);
        }
    }
    PlayIdleSound();
}

void PlaneController::AttachTrail() {
    if (m_Trail) return;
    const Vector3 at = m_TrailAttachTransform ? m_TrailAttachTransform->Position() : Transform()->Position();
    Engine::GameObject* object = nullptr;
    {
        // OnBuffStart and OnBuffEnd return at once while this is set, so a buff event raised
        // inside GetTrail cannot refresh the trail halfway through attaching.
        m_IsAttachingTrail = true;
        object = Buffs::BuffController::Instance()->GetTrail(this, m_IsThrottleOn, AnyTrailPriority);
        m_IsAttachingTrail = false;
    }
    if (object) {
        object->GetTransform()->SetPosition(at);
    } else {
        // A plane without a default template has no pool and shows no trail.
        PelkUtils::GameObjectPool* pool = m_IsThrottleOn ? DefaultThrottleOnTrailPool() : DefaultThrottleOffTrailPool();
        if (pool) object = pool->Spawn(at);
    }
    if (!object) return;
    Trails::IPlaneTrail* trail = object->GetComponent<Trails::IPlaneTrail>();
    if (!trail) return;
    trail->Initialize(m_TrailAttachTransform ? m_TrailAttachTransform.Get() : Transform());
    m_Trail = trail;
}

void PlaneController::DetachTrail() {
    if (!m_Trail) return;
    Trails::IPlaneTrail* trail = m_Trail;
    // Cleared before Detach is called, so code that runs from there no longer sees this trail as
    // attached.
    m_Trail = nullptr;
    trail->Detach(m_DefaultThrottleOnTrailPool ? m_DefaultThrottleOnTrailPool->GetTransform() : nullptr);
}

void PlaneController::RefreshTrail() {
    DetachTrail();
    AttachTrail();
}

bool PlaneController::IsTrailBuffForThrottle(Buffs::IBuff* buff) {
    if (!buff || !Buffs::BuffExtensions::HasFlag(buff->Affects(), Buffs::BuffEffect::Trail)) return false;
    const Trails::PlaneTrailConfig* config = buff->TrailConfig();
    // A trail buff meant for the other throttle position does not count at the moment.
    return config && config->IsActiveForThrottle(m_IsThrottleOn);
}

void PlaneController::OnBuffStart(Buffs::IBuff* buff) {
    if (m_IsAttachingTrail || !IsTrailBuffForThrottle(buff)) return;
    // A weaker buff does not displace the trail, nor does the buff that already supplies it.
    // Against a trail of priority 5, a buff of 4 is ignored, while another of 5 causes a refresh.
    if (m_Trail && (buff->BuffPriority() < m_Trail->Config().Priorty() || m_Trail->TrailSourceBuff() == buff)) return;
    RefreshTrail();
}

void PlaneController::OnBuffEnd(Buffs::IBuff* buff) {
    if (m_IsAttachingTrail || !IsTrailBuffForThrottle(buff)) return;
    // The end of a buff that does not supply the current trail changes nothing.
    if (m_Trail && m_Trail->TrailSourceBuff() != buff) return;
    RefreshTrail();
}

void PlaneController::LateUpdate() {
    if (!m_TrailAttachTransform) return;
    // Computed from the base offset each time, so the mirroring for a flipped plane does not add
    // up over frames.
    Vector3 offset = m_BaseTrailAttachOffset;
    if (m_RollTransform && m_RollTransform->Forward().z < 0.0f) offset.z = -offset.z;
    m_TrailAttachTransform->SetLocalPosition(offset);
}

void PlaneController::Fire() {
    const float now = Engine::Time::Time();
    // At a rate of 4 shots have to be at least 0.25 seconds apart.
    if (now - m_LastFireTime < 1.0f / m_MaxRateOfFire) return;
    Engine::Transform* muzzle = m_BulletSpawnPosition ? m_BulletSpawnPosition.Get() : Transform();
    const Vector3 at = muzzle->Position();
    Engine::GameObject* bullet = Buffs::BuffController::Instance()->GetAmmo(this, at);
    if (!bullet) {
        if (PelkUtils::GameObjectPool* pool = BulletPool()) bullet = pool->Spawn(at);
    }
    if (!bullet) return;
    bullet->GetTransform()->SetRight(muzzle->Right());
    if (auto* body = bullet->GetComponent<Engine::Rigidbody2D>())
        body->SetVelocity(m_ActualVelocity * (m_BulletSpeed + 1.0f));
    // Recorded only after a bullet was obtained, so a failed attempt does not delay the next one.
    m_LastFireTime = now;
}

} // namespace Aerivo::Flying
