/*
 * Releases the cloud's puffs on a timer, in the order they were gathered. Each released puff is
 * moved to the top of its hierarchy, told to shrink and stripped of its bounce. When no puff is
 * left at the end of an interval, the cloud destroys its own object.
 */
#include "src/game/FartCloud.h"

#include "src/game/BounceScale.h"
#include "src/game/ScaleToZeroAndDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::FartCloud, "Aerivo.FartCloud") {
    type.Base<Engine::Behaviour>().Field("m_DetachFartPuffTimeInterval", &Self::m_DetachFartPuffTimeInterval);
}

namespace Aerivo {

const std::vector<Engine::Ref<RotateTransform>>& FartCloud::FartPuffs() {
    // A flag marks the gathering as done, because an empty list also means that the puffs have all
    // gone.
    if (!m_HasPuffs) {
        m_HasPuffs = true;
        for (RotateTransform* puff : GetComponentsInChildren<RotateTransform>())
            m_FartPuffs.emplace_back(puff);
    }
    return m_FartPuffs;
}

void FartCloud::Update() {
    FartPuffs();
    m_ElapsedTime += Engine::Time::DeltaTime();
    if (m_ElapsedTime <= m_DetachFartPuffTimeInterval) return;
    // Starting again from zero drops any excess time, so a long frame still releases one puff at
    // most.
    m_ElapsedTime = 0.0f;
    // A puff destroyed by something else meanwhile is simply dropped.
    while (!m_FartPuffs.empty() && !m_FartPuffs.front())
        m_FartPuffs.erase(m_FartPuffs.begin());
    if (m_FartPuffs.empty()) {
        Destroy(GetGameObject());
        return;
    }
    RotateTransform* puff = m_FartPuffs.front().Get();
    m_FartPuffs.erase(m_FartPuffs.begin());
    Engine::Transform* puffTransform = puff->GetTransform();
    // A puff that is its own root gets no parent, since a transform cannot be its own parent.
    puffTransform->SetParent(puffTransform->Root() == puffTransform ? nullptr : puffTransform->Root(), true);
    puff->GetGameObject()->AddComponent<ScaleToZeroAndDestroy>();
    // BounceScale sets the local scale at each of its updates and would overwrite the shrinking.
    if (auto* bounce = puff->GetComponent<BounceScale>()) Destroy(bounce);
}

} // namespace Aerivo
