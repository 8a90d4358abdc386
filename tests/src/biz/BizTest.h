#pragma once

#include "MapTest.h"

#include "engine/native/NativeClass.h"
#include "engine/native/NativePlugins.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace Support {

// The engine fixture for the business overlay: the overlay template, the layer's settings and a platform
// variant whose settings template carries the product and the layer's options.
class BizTest : public MapTest {
public:
    // The overlay template: the controller on "PelkBiz" and the given children (JSON objects).
    void
    WriteOverlay(const std::string& children = R"({"name": "Native", "components": [{"type": "PelkBiz.Native"}]})") {
        Write("Resources/PelkBiz.template", R"({"guid": "0000000000000000000000000000b200", "root": {"name": "PelkBiz",
            "components": [{"type": "PelkBiz.Controller"}], "children": [)" +
                                                children + "]}}");
    }

    // A content as the overlay template holds one: an artboard with its camera and an aligned button with a
    // renderer (JSON components).
    static std::string ContentJson(const std::string& renderer) {
        return R"({"name": "Content", "components": [{"type": "PelkBiz.Content", "fields": {"m_AnimationDirection":
            "Left", "m_AnimationDuration": 0.4}}], "children": [{"name": "Artboard", "components": [{"type":
            "PelkLayout.Artboard"}], "children": [{"name": "Camera", "components": [{"type": "Engine.Camera"}]},
                {"name": "Button", "components": [{"type": "PelkLayout.Align", "fields": {"UseRendererBounds": false,
                  "Extents": [40, 40]}}, {"type": "PelkBiz.Button"}],
                 "children": [{"name": "Renderer", "components": [)" +
               renderer + "]}]}]}]}";
    }

    // "PelkBizSettings" with the fields (JSON members).
    void WriteBizSettings(const std::string& fields) {
        WriteSettings("Resources/PelkBizSettings.settings", "0000000000000000000000000000b201", "PelkBiz.BizSettings",
                      fields);
    }

    // The active variant GooglePlay-Default and its Production settings template with the product (app code
    // "abc") and the extra components (JSON objects, ids from 4).
    void WritePlatform(const std::string& components, const std::string& appCode = "abc") {
        WriteSettings("Platform/GooglePlay-Default.settings", VariantGuid, "PelkPlatform.PlatformVariant", "");
        Write("Resources/PlatformVariantManager.template",
              Template("0000000000000000000000000000b203",
                       R"({"type": "PelkPlatform.PlatformVariantManager", "id": 2, "fields":
                           {"m_ActivePlatformVariant": {"guid": ")" +
                           std::string(VariantGuid) + R"("}}})"));
        std::string all =
            R"({"type": "PelkPlatform.PlatformSettingsPrefab", "id": 2, "fields": {"m_Platform": "GooglePlay"}},
            {"type": "PelkPlatform.GooglePlayProductInfo", "id": 3, "fields": {"m_AppCode": ")" +
            appCode + "\"}}";
        if (!components.empty()) all += ", " + components;
        Write("Platform/Settings.template", Template(SettingsGuid, all));
        Write("Resources/PlatformSettingsMultiplexer.template",
              Template("0000000000000000000000000000b205",
                       R"({"type": "PelkPlatform.PlatformSettingsMultiplexer", "id": 2, "fields": {"m_Environments":
                           [{"m_Keys": [{"guid": ")" +
                           std::string(VariantGuid) + R"("}], "m_Values": [{"guid": ")" + SettingsGuid + R"("}]}]}})"));
    }

    // Replaces a plug-in class's static method, keeping the desktop's others.
    static void Answer(const std::string& className, const std::string& method,
                       Engine::NativeClass::StaticMethod answer) {
        auto type = std::make_shared<Engine::NativeClass>(*Engine::NativePlugins::Get().Find(className));
        type->Static(method, std::move(answer));
        Engine::NativePlugins::Get().Register(type);
    }

    // Steps, giving the transfer thread time, until the predicate holds; false when it does not in time.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames && !predicate(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return predicate();
    }

private:
    static constexpr const char* VariantGuid = "0000000000000000000000000000b202";
    static constexpr const char* SettingsGuid = "0000000000000000000000000000b204";

    static std::string Template(const std::string& guid, const std::string& components) {
        return "{\"guid\": \"" + guid + "\", \"root\": {\"id\": 1, \"components\": [" + components + "]}}";
    }
};

} // namespace Support
