#pragma once

#include "engine/core/Time.h"
#include "engine/core/math/Color32.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Support {

// The screen of a test, read back once per frame; (x, y) from the bottom left. Without a device it reads black
// (all zero).
class ScreenPixels {
public:
    ScreenPixels(int width, int height) : m_Width(width), m_Height(height) {}

    Engine::Color32 At(int x, int y) {
        if (m_Frame != Engine::Time::FrameCount()) {
            auto screen = Engine::RenderSubsystem::Current().CaptureScreen();
            m_Pixels = screen
                           ? screen->GetPixels32()
                           : std::vector<Engine::Color32>(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height));
            m_Frame = Engine::Time::FrameCount();
        }
        return m_Pixels[static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)];
    }

private:
    int m_Width;
    int m_Height;
    std::vector<Engine::Color32> m_Pixels;
    int64_t m_Frame = -1;
};

} // namespace Support
