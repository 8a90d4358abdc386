#pragma once

#include <string>

namespace Engine {

class Screenshot {
public:
    // Writes what the screen shows now as a PNG file (folders made as needed); false (logged) on failure.
    static bool Save(const std::string& path);
};

} // namespace Engine
