#pragma once

#include "BizTest.h"

#include "src/biz/Native.h"

#include "engine/native/NativePlugins.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Support {

// The overlay with its native bridge, analytics and cross-promotion service, analytics in Development with a
// debug token; the native analytics plug-in's calls are read back as "method(arg, ...)".
class AnalyticsTest : public BizTest {
public:
    static constexpr const char* Token = "0123456789abcdef0123456789abcdef";

    void SetUp() override {
        BizTest::SetUp();
        WriteBizSettings(std::string(R"("m_TokenDebug": ")") + Token + "\"");
        WriteMode("Development");
        WriteOverlay(R"({"name": "Native", "components": [{"type": "PelkBiz.Native"}]},
                        {"name": "Analytics", "components": [{"type": "PelkBiz.Analytics"}]},
                        {"name": "Service", "components": [{"type": "PelkBiz.Service"}]})");
    }

    void WriteMode(const std::string& mode, const std::string& more = {}) {
        WritePlatform(R"({"type": "PelkBiz.AnalyticsOptions", "id": 4, "fields": {"m_Mode": ")" + mode + "\"}}" + more);
    }

    // The calls of the native analytics plug-in so far.
    static std::vector<std::string> MixpanelCalls() {
        std::vector<std::string> calls;
        for (const auto& call : Engine::NativePlugins::Get().Calls()) {
            if (call.className != PelkBiz::Native::MixpanelClass) continue;
            std::string text = call.method + "(";
            for (size_t i = 0; i < call.args.size(); ++i)
                text += (i ? ", " : "") + call.args[i];
            calls.push_back(text + ")");
        }
        return calls;
    }
    // Those of the calls whose text holds the part.
    static std::vector<std::string> MixpanelCalls(const std::string& part) {
        std::vector<std::string> matching;
        for (const std::string& call : MixpanelCalls())
            if (call.find(part) != std::string::npos) matching.push_back(call);
        return matching;
    }

    // The properties of the last tracked event of that name; null when none.
    static nlohmann::json LastEvent(const std::string& name) {
        const std::string prefix = "trackEventWithProperties(\"" + name + "\", \"";
        const std::vector<std::string> calls = MixpanelCalls(prefix);
        if (calls.empty()) return nullptr;
        const std::string& call = calls.back();
        return nlohmann::json::parse(call.substr(prefix.size(), call.size() - prefix.size() - 2));
    }
};

} // namespace Support
