#pragma once

#include "MapTest.h"

#include "engine/native/NativeClass.h"
#include "engine/native/NativePlugins.h"
#include "engine/native/SystemInfo.h"

#include <memory>
#include <optional>
#include <string>

namespace GameTest {

// The engine fixture with device answers a test can set: the GL renderer name and, through a business overlay
// that carries its native bridge, the API level text.
class DeviceTest : public Support::MapTest {
public:
    void SetRenderer(const std::string& renderer) {
        Engine::SystemInfo::Values values = Engine::SystemInfo::Get();
        values.graphicsDeviceName = renderer;
        Engine::SystemInfo::Set(values);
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
