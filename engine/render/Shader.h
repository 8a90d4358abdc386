#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Shaders are names: the renderer knows a small set of behaviours (see Material). Property ids stay the
// same for the life of the process, so code may keep them in statics.
class Shader {
public:
    static int PropertyToID(std::string_view name);
    // The name of an id, empty for an unknown one.
    static std::string IdToName(int id);

    static constexpr const char* DefaultName = "Unlit/VertexColor";
};

} // namespace Engine
