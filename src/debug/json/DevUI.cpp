/*
 * Collects product, system, build and console data into one record, which ToJson then turns into a
 * single JSON object by asking each part for its own. The record is a snapshot: messages logged
 * after Create are not in it.
 */
#include "src/debug/json/DevUI.h"

#include "src/debug/DevUI.h"

#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"
#include "engine/text/DateTime.h"

#include <nlohmann/json.hpp>

namespace PelkDebug::Json {

DevUI DevUI::Create(const PelkDebug::DevUI& devUI) {
    DevUI record;
    record.productInfo = ProductInfo::Default();
    record.systemInfo = SystemInfo::Default();
    record.dateTime = Engine::DateTime::UtcNow().ToString("u");
    const Engine::Asset<Engine::TextAsset> manifest =
        Engine::Resources::Load<Engine::TextAsset>(PelkDebug::DevUI::CloudBuildManifestName);
    // Without the manifest asset the default record stays, so its keys are still written, with
    // empty values.
    if (manifest) record.cloudBuildManifest = CloudBuildManifest::FromJsonText(manifest->Text());
    for (const PelkDebug::ConsoleMessage& message : devUI.ConsoleMessages())
        record.consoleMessages.emplace_back(message);
    return record;
}

nlohmann::ordered_json DevUI::ToJson() const {
    // Starting from an explicit array keeps the value an empty list, not null, when there are no
    // messages.
    nlohmann::ordered_json messages = nlohmann::ordered_json::array();
    for (const ConsoleMessage& message : consoleMessages)
        messages.push_back(message.ToJson());
    return {{"productInfo", productInfo.ToJson()},
            {"dateTime", dateTime},
            {"cloudBuildManifest", cloudBuildManifest.ToJson()},
            {"systemInfo", systemInfo.ToJson()},
            {"consoleMessages", std::move(messages)}};
}

} // namespace PelkDebug::Json
