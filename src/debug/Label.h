#pragma once

#include "src/debug/TextRenderer.h"

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"

#include <memory>
#include <string_view>

namespace PelkDebug {

// The front for debug labels in the world. Its draws do nothing in this build, so no renderer is made for them;
// the shared renderer stands ready behind DebugTextRenderer.
class Label {
public:
    static constexpr int FontSize = 36;

    // Made on first use: "Courier" at 36.
    static TextRenderer& DebugTextRenderer();
    static bool HasDebugTextRenderer() { return s_DebugTextRenderer != nullptr; }
    // Each engine run starts without it (its font belongs to the run).
    static void ResetStatics() { s_DebugTextRenderer.reset(); }

    static void Draw(std::string_view, const Engine::Vector3&) {}
    static void Draw(std::string_view, const Engine::Vector3&, const Engine::Color&, float) {}
    static void Draw(std::string_view, const Engine::Matrix4x4&, const Engine::Color&) {}

private:
    static inline std::unique_ptr<TextRenderer> s_DebugTextRenderer;
};

} // namespace PelkDebug
