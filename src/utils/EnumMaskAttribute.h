#pragma once

#include "engine/data/FieldAttribute.h"

namespace Engine {
class Type;
}

namespace PelkUtils {

// Shows an int field as a mask of an enum's values.
class EnumMaskAttribute : public Engine::FieldAttribute {
public:
    explicit EnumMaskAttribute(const Engine::Type* enumType) : EnumType(enumType) {}

    const Engine::Type* EnumType;
    int Mask = 0;
};

} // namespace PelkUtils
