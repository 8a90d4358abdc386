#pragma once

#include "engine/data/Type.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// The name an enum value is registered under (its ENGINE_TYPE block's Value), or `fallback` for a value without
// one or an enum that is not registered. One table of names per enum: the registration, which files use too.
template <class E> std::string EnumName(E value, std::string_view fallback = {}) {
    static_assert(std::is_enum_v<E>, "EnumName takes an enum value");
    const Type* type = Type::Of<E>();
    std::string name = type ? type->EnumNameOf(static_cast<int64_t>(value)) : std::string();
    return name.empty() ? std::string(fallback) : name;
}

} // namespace Engine
