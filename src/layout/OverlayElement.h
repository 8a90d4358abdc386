#pragma once

#include "src/layout/IOverlayElement.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkLayout {

// A preview overlay object: shown while its type is the overlay's active one.
class OverlayElement : public Engine::Behaviour, public IOverlayElement {
public:
    PelkLayout::OverlayType OverlayType() const override { return m_OverlayType; }
    void SetOverlayType(PelkLayout::OverlayType type) { m_OverlayType = type; }
    void Activate() override;
    void Deactivate() override;

private:
    ENGINE_TYPE_ACCESS(OverlayElement);

    PelkLayout::OverlayType m_OverlayType = PelkLayout::OverlayType::None;
};

} // namespace PelkLayout
