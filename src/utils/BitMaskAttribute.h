#pragma once

#include "engine/data/FieldAttribute.h"

#include <algorithm>

namespace PelkUtils {

// Shows an int field as a mask of BitDepth bits (1..32).
class BitMaskAttribute : public Engine::FieldAttribute {
public:
    enum class Depth { StencilBuffer = 8, Eight = 8, Sixteen = 16, ThirtyTwo = 32 };

    explicit BitMaskAttribute(int bitDepth) : BitDepth(std::clamp(bitDepth, 1, 32)) {}
    explicit BitMaskAttribute(Depth depth) : BitMaskAttribute(static_cast<int>(depth)) {}

    int BitDepth;
};

} // namespace PelkUtils
