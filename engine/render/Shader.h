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

    // Shaders that move vertices, known by these exact names; they colour and blend as the default one does.
    // "Unlit/Bend": each vertex turned by "_Bend" x its mesh-space y degrees about the mesh origin and the view
    // axis (0, 0, 1), so a strip standing on the origin bends along its height and its base stays.
    static constexpr const char* BendName = "Unlit/Bend";
    // "Unlit/Wave": each vertex raised by "_Amplitude" x sin(2 pi (x / "_Wavelength" + "_Phase")) in mesh space,
    // scaled by its uv v when the mesh has uv (a water band whose bottom row has v 0 keeps its bottom edge); flat
    // while the wavelength is 0 or less.
    static constexpr const char* WaveName = "Unlit/Wave";
    static int BendId();
    static int AmplitudeId();
    static int WavelengthId();
    static int PhaseId();
    // Whether the named shader declares the property beyond the "_Color", "_TintColor" and "_MainTex" of every
    // shader: a material of it has the property before a value is set.
    static bool Declares(std::string_view shaderName, int id);
};

} // namespace Engine
