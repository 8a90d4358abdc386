/*
 * Turns a kind and two parallel string lists into a moment for the moment manager. SaveMoment
 * checks the kind, then passes it on with the view info that BuildViewInfo makes from the lists
 * and ViewInfo keeps, so repeated saves share one read-only object.
 */
#include "src/game/moments/MomentTrigger.h"

#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Moments::MomentTrigger, "Aerivo.Moments.MomentTrigger") {
    type.Base<Engine::Behaviour>()
        .Field("m_MomentInfo", &Self::m_MomentInfo)
        .Field("m_ViewKeys", &Self::m_ViewKeys)
        .Field("m_ViewValues", &Self::m_ViewValues);
}

namespace Aerivo::Moments {

MomentViewInfo MomentTrigger::BuildViewInfo(const std::vector<std::string>& keys,
                                            const std::vector<std::string>& values) {
    // Keys A, B, A with values 1, 2, 3, 4 give A=1 and B=2: the third pair repeats a key and the
    // fourth value has none.
    MomentViewInfo info;
    // Pairs stop at the shorter list rather than reading past the values; a repeated key keeps its first value.
    for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i) {
        const auto same = [&](const auto& entry) { return entry.first == keys[i]; };
        if (std::none_of(info.begin(), info.end(), same)) info.emplace_back(keys[i], values[i]);
    }
    return info;
}

const std::shared_ptr<const MomentViewInfo>& MomentTrigger::ViewInfo() {
    // Changes to the key or value lists after this first build have no effect.
    if (!m_ViewInfo) m_ViewInfo = std::make_shared<const MomentViewInfo>(BuildViewInfo(m_ViewKeys, m_ViewValues));
    return m_ViewInfo;
}

void MomentTrigger::SaveMoment() {
    if (!m_MomentInfo) {
        Engine::Log::Info("Broken: " + GetGameObject()->Name(), this);
        return;
    }
    if (MomentManager* manager = MomentManager::Instance()) manager->CreateAndAddMoment(m_MomentInfo, ViewInfo());
}

} // namespace Aerivo::Moments
