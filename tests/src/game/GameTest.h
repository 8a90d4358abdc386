#pragma once

#include "../core/MapTest.h"

#include "engine/native/NativeClass.h"
#include "engine/native/NativePlugins.h"

#include <memory>
#include <optional>
#include <string>

namespace GameTest {

// The engine fixture with device answers a test can set: the GL renderer name and, through a business overlay
// that carries its native bridge, the API level text.
class DeviceTest : public Support::MapTest {
public:
    void SetRenderer(const std::string& renderer) {
        auto gl = std::make_shared<Engine::NativeClass>("android.opengl.GLES10");
        gl->Static("glGetString", [renderer](const Engine::NativeArgs&) { return Engine::NativeValue(renderer); });
        Engine::NativePlugins::Get().Register(gl);
    }
    // With a value, an overlay template whose native bridge answers it; without, no overlay.
    void SetApiLevel(const std::optional<std::string>& level) {
        if (!level) return;
        Write("Resources/PelkBiz.template", R"({"guid": "000000000000000000000000000039b1", "root": {"name": "Overlay",
            "components": [{"type": "PelkBiz.Controller"}],
            "children": [{"name": "Native", "components": [{"type": "PelkBiz.Native"}]}]}})");
        auto info = std::make_shared<Engine::NativeClass>("com.tovrel.pelkbiz.DeviceInfo");
        info->Static("getOSVersion", [text = *level](const Engine::NativeArgs&) { return Engine::NativeValue(text); });
        Engine::NativePlugins::Get().Register(info);
    }
};

} // namespace GameTest
