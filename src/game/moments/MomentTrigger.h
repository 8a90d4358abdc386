#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

#include <map>
#include <optional>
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
    const std::vector<std::string>& ViewKeys() const { return m_ViewKeys; }
    const std::vector<std::string>& ViewValues() const { return m_ViewValues; }
    // Key i to value i, built on first read and kept.
    const std::map<std::string, std::string>& ViewInfo();

    // Records the moment with the moment manager (when there is one); without a kind it only logs
    // "Broken: <object name>".
    void SaveMoment();

private:
    Engine::Asset<MomentInfo> m_MomentInfo;
    std::vector<std::string> m_ViewKeys;
    std::vector<std::string> m_ViewValues;
    std::optional<std::map<std::string, std::string>> m_ViewInfo;
};

} // namespace Aerivo::Moments
