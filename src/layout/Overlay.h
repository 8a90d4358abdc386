#pragma once

#include "src/layout/OverlayType.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkLayout {

// Switches the preview overlays below it (an authoring tool; nothing calls it at run time).
class Overlay : public Engine::Behaviour {
public:
    PelkLayout::OverlayType ActiveOverlay() const { return m_ActiveOverlay; }
    void SetActiveOverlay(PelkLayout::OverlayType type) { m_ActiveOverlay = type; }

    // Every overlay element below, inactive ones included, is activated when its type is the active one.
    void OnOverlayTypeChanged();

private:
    ENGINE_TYPE_ACCESS(Overlay);

    PelkLayout::OverlayType m_ActiveOverlay = PelkLayout::OverlayType::None;
};

} // namespace PelkLayout
