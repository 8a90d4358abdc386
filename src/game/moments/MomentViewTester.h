#pragma once

#include "src/game/PassengerType.h"
#include "src/game/PlaneType.h"
#include "src/game/flying/PassengerReaction.h"
#include "src/game/moments/Moment.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Gradient.h"
#include "engine/data/TypeDeclaration.h"

#include <memory>
#include <string>
#include <vector>

namespace Aerivo::Moments {

class MomentInfo;
class MomentView;

// Authoring aid: a sample moment to preview a photo set with. It has no behaviour of its own.
class MomentViewTester : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(MomentViewTester);

public:
    const Engine::Gradient& Gradient() const { return m_Gradient; }
    PlaneType Plane() const { return m_Plane; }
    const std::vector<PassengerType>& Passengers() const { return m_Passengers; }
    float Altitude() const { return m_Altitude; }
    MomentView* View() const { return m_MomentView.Get(); }
    const Engine::Asset<Moments::MomentInfo>& MomentInfo() const { return m_MomentInfo; }
    const std::vector<std::string>& ViewKeys() const { return m_ViewKeys; }
    const std::vector<std::string>& ViewValues() const { return m_ViewValues; }
    // Built on first read from the two lists as a moment trigger builds its own.
    const MomentViewInfo& ViewInfo();

private:
    Engine::Gradient m_Gradient;
    PlaneType m_Plane = PlaneType::Unknown;
    std::vector<PassengerType> m_Passengers;
    Flying::PassengerReaction m_Reaction = Flying::PassengerReaction::Unknown;
    float m_Altitude = 0.0f;
    Engine::Ref<MomentView> m_MomentView;
    Engine::Asset<Moments::MomentInfo> m_MomentInfo;
    std::vector<std::string> m_ViewKeys;
    std::vector<std::string> m_ViewValues;
    std::unique_ptr<MomentViewInfo> m_ViewInfo;
};

} // namespace Aerivo::Moments
