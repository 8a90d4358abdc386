#pragma once

#include "src/playset/core/IMoveable.h"

namespace PelkPlayset::Core {

class Alignable;

// A moveable thing placed by its anchors (a piece).
class IAlignable : public virtual IMoveable {
public:
    virtual Core::Alignable* Alignable() = 0;
};

} // namespace PelkPlayset::Core
