#pragma once

#include "AnalyticsTest.h"

#include "src/biz/AppsFlyerAndroidPlatform.h"
#include "src/biz/AppsFlyerController.h"
#include "src/biz/AppsFlyerWrapper.h"

#include "engine/native/NativeMessages.h"
#include "engine/native/NativePlugins.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Support {

// The overlay with analytics (AnalyticsTest) and the attribution SDK's stand-in, whose start answers nothing: a
// test delivers the SDK's callbacks itself.
class AttributionTest : public AnalyticsTest {
public:
    static constexpr const char* DeveloperKey = "dev-key";
    static constexpr const char* AppId = "com.example.app";

    void SetUp() override {
        AnalyticsTest::SetUp();
        Answer(PelkBiz::AppsFlyerAndroidPlatform::SdkClass, "startSDK",
               [](const Engine::NativeArgs&) { return Engine::NativeValue(); });
    }

    static void Initialize() { PelkBiz::AppsFlyerController::Initialize("ios-key", "ios-app", DeveloperKey, AppId); }

    // A callback of the SDK to the listener's object, at once.
    static void Callback(const std::string& method, const std::string& text) {
        Engine::NativeMessages::Deliver(PelkBiz::AppsFlyerWrapper::AppsFlyerTrackerCallbacksObjectName, method, text);
    }

    // The SDK's calls of that method, as "method(arg, ...)".
    static std::vector<std::string> SdkCalls(const std::string& method) {
        std::vector<std::string> calls;
        for (const auto& call : Engine::NativePlugins::Get().Calls()) {
            if (call.className != PelkBiz::AppsFlyerAndroidPlatform::SdkClass || call.method != method) continue;
            std::string text = call.method + "(";
            for (size_t i = 0; i < call.args.size(); ++i)
                text += (i ? ", " : "") + call.args[i];
            calls.push_back(text + ")");
        }
        return calls;
    }

    // The names of the events sent to analytics, in order.
    static std::vector<std::string> TrackedEvents() {
        std::vector<std::string> names;
        const std::string prefix = "trackEventWithProperties(\"";
        for (const std::string& call : MixpanelCalls(prefix))
            names.push_back(call.substr(prefix.size(), call.find('"', prefix.size()) - prefix.size()));
        return names;
    }

    // The super properties last pushed whose names start with "AppsFlyer-", in their order.
    static nlohmann::ordered_json AttributionSuperProperties() {
        const std::vector<std::string> calls = MixpanelCalls("registerSuperProperties(");
        nlohmann::ordered_json attribution = nlohmann::ordered_json::object();
        if (calls.empty()) return attribution;
        const std::string& call = calls.back();
        const std::string prefix = "registerSuperProperties(\"";
        auto all = nlohmann::ordered_json::parse(call.substr(prefix.size(), call.size() - prefix.size() - 2));
        for (auto& [key, value] : all.items())
            if (key.rfind("AppsFlyer-", 0) == 0) attribution[key] = value;
        return attribution;
    }
};

} // namespace Support
