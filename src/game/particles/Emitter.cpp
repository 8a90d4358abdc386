#include "src/game/particles/Emitter.h"

#include "src/game/particles/EmitterItemPool.h"
#include "src/game/particles/Find_EmitPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Particles::Emitter, "Aerivo.Particles.Emitter") {
    type.Base<Engine::Behaviour>()
        .Field("m_EmitRate", &Self::m_EmitRate)
        .Field("EmitRadius", &Self::EmitRadius)
        .Field("m_SetEmitterAsParentOnEmit", &Self::m_SetEmitterAsParentOnEmit)
        .Field("m_TransformExitPos", &Self::m_TransformExitPos);
}

namespace Aerivo::Particles {

Engine::Transform* Emitter::CachedTransform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

EmitterItemPool* Emitter::Pool() {
    if (!m_PoolLookedUp) {
        m_PoolLookedUp = true;
        m_Pool = GetComponentInChildren<EmitterItemPool>(true);
    }
    return m_Pool.Get();
}

EmitterItem* Emitter::GetNextItem() {
    EmitterItemPool* pool = Pool();
    return pool ? pool->Depool() : nullptr;
}

const std::vector<Engine::Ref<Engine::Transform>>& Emitter::ExitPoints() {
    if (m_TransformExitPos.empty() && !m_ExitPointsLookedUp) {
        m_ExitPointsLookedUp = true;
        for (Find_EmitPosition* marker : GetComponentsInChildren<Find_EmitPosition>(true))
            m_TransformExitPos.emplace_back(marker->GetTransform());
    }
    // Exit points destroyed since are skipped.
    std::erase_if(m_TransformExitPos, [](const Engine::Ref<Engine::Transform>& exit) { return !exit; });
    return m_TransformExitPos;
}

Engine::Transform* Emitter::TransformExitPos() {
    if (ExitPoints().empty()) return nullptr;
    return m_TransformExitPos[static_cast<size_t>(
                                  Engine::Random::Range(0, static_cast<int>(m_TransformExitPos.size())))]
        .Get();
}

bool Emitter::CanEmit() {
    // No random draw here: the emission draws its values in a fixed order after taking the item.
    const bool exit = !ExitPoints().empty();
    if (!exit || !Pool()) {
        if (!m_ReportedIncomplete)
            Engine::Log::Error(std::string("Emitter needs ") + (exit ? "a pool" : "an exit point") +
                                   " among its children: " + GetGameObject()->Name(),
                               this);
        m_ReportedIncomplete = true;
        return false;
    }
    return true;
}

Engine::Vector3 Emitter::StartPosition() {
    const Engine::Vector3 exit = TransformExitPos()->Position();
    const Engine::Vector3 scatter = Engine::Random::InsideUnitSphere() * EmitRadius;
    return exit + Engine::Vector3(scatter.x, scatter.y, -0.1f);
}

void Emitter::Update() {
    // A rate of zero or less never emits (and a negative one would never stop).
    if (!(m_EmitRate > 0.0f)) return;
    m_CurrentTime += Engine::Time::DeltaTime();
    const float interval = 1.0f / m_EmitRate;
    // To within a microsecond, as the engine's delayed calls: float sums of the interval fall just short of
    // whole multiples (half a second at 6 a second would give 2 emissions, not 3).
    constexpr float tolerance = 1e-6f;
    while (interval <= m_CurrentTime + tolerance) {
        m_CurrentTime -= interval;
        Emit();
    }
}

} // namespace Aerivo::Particles
