#pragma once

namespace Engine {

// A size rule for one automatically laid-out control or group (GUILayout::Width, MinWidth, ExpandWidth...).
struct GUILayoutOption {
    enum class Type { FixedWidth, FixedHeight, MinWidth, MaxWidth, MinHeight, MaxHeight, StretchWidth, StretchHeight };
    Type type = Type::FixedWidth;
    float value = 0.0f;
};

} // namespace Engine
