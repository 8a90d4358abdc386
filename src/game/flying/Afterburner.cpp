/*
 * Turns a sustained steep climb into a buff. Each Update either adds the frame's time to the climb
 * timer or zeroes it, and calls ApplyBuff once the timer and the gap since the last buff both
 * exceed their limits.
 */
#include "src/game/flying/Afterburner.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/flying/buffs/BuffController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Flying::Afterburner, "Aerivo.Flying.Afterburner") {
    type.Base<Engine::Behaviour>()
        .Field("m_BuffPrefab", &Self::m_BuffPrefab)
        .Field("m_BuffGroupPrefab", &Self::m_BuffGroupPrefab)
        .Field("m_MinAngle", &Self::m_MinAngle)
        .Field("m_TimeAboveMinAngle", &Self::m_TimeAboveMinAngle)
        .Field("m_MinReapplyTime", &Self::m_MinReapplyTime);
}

namespace Aerivo::Flying {

PlaneController* Afterburner::Plane() {
    if (!m_Plane) m_Plane = GetComponent<PlaneController>();
    return m_Plane.Get();
}

bool Afterburner::IsPlaneAboveAngle() {
    PlaneController* plane = Plane();
    if (!plane) return false;
    // Straight up is a z angle of 90. With a minimum angle of 30 the test passes between 60 and
    // 120, both ends excluded, so climbs leaning either way count.
    return std::fabs(plane->Transform()->EulerAngles().z - 90.0f) < m_MinAngle;
}

void Afterburner::ApplyBuff() {
    PlaneController* plane = Plane();
    Buffs::BuffController* buffs = plane ? Buffs::BuffController::Instance() : nullptr;
    if (buffs) buffs->ApplyBuff(plane, plane->Transform(), m_BuffPrefab.get(), m_BuffGroupPrefab.get());
    m_LastBuffTime = Engine::Time::Time();
}

void Afterburner::Update() {
    PlaneController* plane = Plane();
    // A single frame that fails one of these checks loses all the climb time gathered so far.
    if (!plane || !IsPlaneAboveAngle() || !plane->IsInUse()) {
        m_CurrentTimeAboveMinAngle = 0.0f;
        return;
    }
    // With the default limits an unbroken climb earns its first buff just after 1.75 s and further
    // ones a little over 1.5 s apart.
    m_CurrentTimeAboveMinAngle += Engine::Time::DeltaTime();
    // The time is not reset by a buff: a climb that goes on earns it again once the reapply time has passed.
    if (m_CurrentTimeAboveMinAngle > m_TimeAboveMinAngle && Engine::Time::Time() - m_LastBuffTime > m_MinReapplyTime)
        ApplyBuff();
}

} // namespace Aerivo::Flying
