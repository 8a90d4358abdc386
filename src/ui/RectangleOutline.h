#pragma once

#include "src/ui/ShapeOutline.h"

namespace PelkUI {

// The outline of the RectangleGraphic on its object: quarter rings at the corners meeting straight bands along
// the edges, drawn over the fill in its own colour. Adds nothing beside any other kind of graphic.
class RectangleOutline : public ShapeOutline {
protected:
    bool AddOutline(std::vector<Engine::UI::UIVertex>& stream, const Engine::UI::Graphic& graphic,
                    const Engine::Rect& r) const override;
};

} // namespace PelkUI
