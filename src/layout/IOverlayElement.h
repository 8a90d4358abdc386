#pragma once

#include "src/layout/OverlayType.h"

namespace PelkLayout {

// A preview overlay that an Overlay switches on when its type is the active one.
class IOverlayElement {
public:
    virtual ~IOverlayElement() = default;
    virtual PelkLayout::OverlayType OverlayType() const = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

} // namespace PelkLayout
