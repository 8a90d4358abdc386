#pragma once

#include <string>

namespace Engine {
class Type;
}

namespace PelkUtils {

// A cached lookup of a registered type by name: by full name ("PelkTouch.TouchArea"), else by plain name
// ("TouchArea"). Failed lookups are cached too.
class TypeUtil {
public:
    // Null for an empty or unknown name.
    static const Engine::Type* GetType(const std::string& name);
};

} // namespace PelkUtils
