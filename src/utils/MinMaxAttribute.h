#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/data/FieldAttribute.h"

#include <algorithm>

namespace PelkUtils {

// Shows a range field as a min-max slider over Range (smaller, larger), whole numbers when IsInteger.
class MinMaxAttribute : public Engine::FieldAttribute {
public:
    MinMaxAttribute(float min, float max) : Range(std::min(min, max), std::max(min, max)) {}
    MinMaxAttribute(int min, int max) : MinMaxAttribute(static_cast<float>(min), static_cast<float>(max)) {
        IsInteger = true;
    }

    Engine::Vector2 Range;
    bool IsInteger = false;
};

} // namespace PelkUtils
