#pragma once

#include "src/layout/ArtboardElement.h"

#include "engine/core/math/Vector2.h"

namespace PelkLayout {

// Pins a corner or edge of its object's bounds to the matching corner or edge of the visible artboard,
// with a margin in screen points per device class.
class Anchor : public ArtboardElement {
public:
    enum class Alignments {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        BottomLeft = 3,
        BottomCenter = 4,
        BottomRight = 5
    };

    Alignments Alignment = Alignments::TopLeft;
    bool IsDeviceSpecific = false;
    Engine::Vector2 MarginInPointsKindle;
    Engine::Vector2 MarginInPointsPad;
    Engine::Vector2 MarginInPointsPhone;

    // The phone margin unless device-specific on a non-phone: then the Android one on Android, else the pad's.
    Engine::Vector2 MarginInPoints() const;
    // In artboard units.
    Engine::Vector2 Margin();

    Engine::Vector2 TopLeft();
    Engine::Vector2 TopCenter();
    Engine::Vector2 TopRight();
    Engine::Vector2 BottomLeft();
    Engine::Vector2 BottomCenter();
    Engine::Vector2 BottomRight();

    void Apply() override;
    void Reset() override;
};

} // namespace PelkLayout
