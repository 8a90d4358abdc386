#include "src/game/moments/MomentTrigger.h"

#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentTrigger, "Aerivo.Moments.MomentTrigger") {
    type.Base<Engine::Behaviour>()
        .Field("m_MomentInfo", &Self::m_MomentInfo)
        .Field("m_ViewKeys", &Self::m_ViewKeys)
        .Field("m_ViewValues", &Self::m_ViewValues);
}

namespace Aerivo::Moments {

const std::map<std::string, std::string>& MomentTrigger::ViewInfo() {
    if (!m_ViewInfo) {
        m_ViewInfo.emplace();
        // A key without a value maps to an empty text rather than reading past the values.
        for (size_t i = 0; i < m_ViewKeys.size(); ++i)
            (*m_ViewInfo)[m_ViewKeys[i]] = i < m_ViewValues.size() ? m_ViewValues[i] : std::string();
    }
    return *m_ViewInfo;
}

void MomentTrigger::SaveMoment() {
    if (!m_MomentInfo) {
        Engine::Log::Info("Broken: " + GetGameObject()->Name(), this);
        return;
    }
    if (MomentManager* manager = MomentManager::Instance()) manager->CreateAndAddMoment(m_MomentInfo.get(), ViewInfo());
}

} // namespace Aerivo::Moments
