#pragma once

#include "src/ui/ShapeOutline.h"

namespace PelkUI {

// The outline of the EllipseGraphic on its object: one ring, drawn over the fill in its own colour. Adds nothing
// beside any other kind of graphic.
class EllipseOutline : public ShapeOutline {
protected:
    bool AddOutline(std::vector<Engine::UI::UIVertex>& stream, const Engine::UI::Graphic& graphic,
                    const Engine::Rect& r) const override;
};

} // namespace PelkUI
