#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Color.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIStyle.h"

#include <vector>

namespace PelkDebug {

// Authored settings for a frame-rate readout; it draws nothing and keeps no behaviour of its own.
class FramesPerSecond : public Engine::Behaviour {
public:
    Engine::Color m_Color;
    std::vector<float> m_Data;
    int m_Interval = 0;
    Engine::GUIContent m_Label;
    Engine::GUIStyle m_Style;
};

} // namespace PelkDebug
