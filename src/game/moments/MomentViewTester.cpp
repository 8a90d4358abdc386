/*
 * Registers the tester's fields with the engine and turns its key and value lists into a view info
 * when one is first asked for.
 */
#include "src/game/moments/MomentViewTester.h"

#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentTrigger.h"
#include "src/game/moments/MomentView.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentViewTester, "Aerivo.Moments.MomentViewTester") {
    type.Base<Engine::Behaviour>()
        .Field("m_Gradient", &Self::m_Gradient)
        .Field("m_Plane", &Self::m_Plane)
        .Field("m_Passengers", &Self::m_Passengers)
        .Field("m_Reaction", &Self::m_Reaction)
        .Field("m_Altitude", &Self::m_Altitude)
        .Field("m_MomentView", &Self::m_MomentView)
        .Field("m_MomentInfo", &Self::m_MomentInfo)
        .Field("m_ViewKeys", &Self::m_ViewKeys)
        .Field("m_ViewValues", &Self::m_ViewValues);
}

namespace Aerivo::Moments {

const MomentViewInfo& MomentViewTester::ViewInfo() {
    // The result is kept from then on, so later changes to m_ViewKeys or m_ViewValues don't reach
    // an info that has already been built.
    if (!m_ViewInfo)
        m_ViewInfo = std::make_unique<MomentViewInfo>(MomentTrigger::BuildViewInfo(m_ViewKeys, m_ViewValues));
    return *m_ViewInfo;
}

} // namespace Aerivo::Moments
