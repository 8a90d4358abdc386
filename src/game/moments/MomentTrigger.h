#pragma once

#include "src/game/moments/Moment.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

#include <memory>
#include <string>
#include <vector>

namespace Aerivo::Moments {

class MomentInfo;

// Saves the moment its object stands for: the kind, and view keys naming the photo set's content sets with the
// child to show in each.
class MomentTrigger : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(MomentTrigger);

public:
    const Engine::Asset<MomentInfo>& GetMomentInfo() const { return m_MomentInfo; }
    void SetMomentInfo(Engine::Asset<MomentInfo> info) { m_MomentInfo = std::move(info); }
    std::vector<std::string>& ViewKeys() { return m_ViewKeys; }
    std::vector<std::string>& ViewValues() { return m_ViewValues; }
    // Key i to value i up to the shorter list (a repeated key keeps its first value), built on first read and
    // kept. Moments share it, so it outlives the trigger.
    const std::shared_ptr<const MomentViewInfo>& ViewInfo();

    // Records the moment with the moment manager (when there is one); without a kind it only logs
    // "Broken: <object name>".
    void SaveMoment();

    // The dictionary a trigger builds from its key and value lists.
    static MomentViewInfo BuildViewInfo(const std::vector<std::string>& keys, const std::vector<std::string>& values);

private:
    Engine::Asset<MomentInfo> m_MomentInfo;
    std::vector<std::string> m_ViewKeys;
    std::vector<std::string> m_ViewValues;
    std::shared_ptr<const MomentViewInfo> m_ViewInfo;
};

} // namespace Aerivo::Moments
