#pragma once

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace Aerivo::Moments {

// The authored description of one kind of moment. Moments are grouped by its name; its priority weighs repeated
// moments of the kind. The photo-set and passenger fields come with the moment views.
class MomentInfo : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(MomentInfo);

public:
    const std::string& Name() const { return m_MomentName; }
    void SetName(std::string name) { m_MomentName = std::move(name); }
    float Priority() const { return m_Priority; }
    bool PriorityDoesDecay() const { return m_PriorityDoesDecay; }

private:
    std::string m_MomentName = "Moment";
    float m_Priority = 100.0f;
    bool m_PriorityDoesDecay = true;
};

} // namespace Aerivo::Moments
