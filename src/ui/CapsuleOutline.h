#pragma once

#include "src/ui/ShapeOutline.h"

namespace PelkUI {

// The outline of the CapsuleGraphic on its object: half rings around the caps and bands along the straight
// sides, drawn over the fill in its own colour.
class CapsuleOutline : public ShapeOutline {
protected:
    bool AddOutline(std::vector<Engine::UI::UIVertex>& stream, const Engine::UI::Graphic& graphic,
                    const Engine::Rect& r) const override;
};

} // namespace PelkUI
