#pragma once

namespace Engine {

// Rendering quality of the running engine.
class QualitySettings {
public:
    // Multisampling level: 0 (off), 2, 4 or 8; 0 at start. The software renderer draws without
    // multisampling whatever the level: it is stored for the code that reads it back.
    static int AntiAliasing();
    // Other values are refused (logged) and stored as the nearest level below (0 below 2).
    static void SetAntiAliasing(int level);
};

} // namespace Engine
