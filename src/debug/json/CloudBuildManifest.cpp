/*
 * Converts the build manifest from and to JSON through one list of key and field pairs, so both
 * directions share the same keys.
 */
#include "src/debug/json/CloudBuildManifest.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace PelkDebug::Json {

namespace {

// A new field must be added here to be read or written; the order of the visits is the order of
// the written keys.
template <class F> void ForEachField(CloudBuildManifest& manifest, F&& visit) {
    visit("projectId", manifest.projectId);
    visit("bundleId", manifest.bundleId);
    visit("cloudBuildTargetName", manifest.cloudBuildTargetName);
    visit("buildNumber", manifest.buildNumber);
    visit("buildStartTime", manifest.buildStartTime);
    visit("scmBranch", manifest.scmBranch);
    visit("scmCommitId", manifest.scmCommitId);
    visit("engineVersion", manifest.engineVersion);
    visit("xcodeVersion", manifest.xcodeVersion);
}

} // namespace

CloudBuildManifest CloudBuildManifest::FromJsonText(const std::string& text) {
    CloudBuildManifest manifest;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return manifest;
    ForEachField(manifest, [&](const char* key, std::string& field) {
        const auto found = json.find(key);
        // A value of another type is not converted: a buildNumber given as the number 42 stays
        // empty.
        if (found != json.end() && found->is_string()) field = found->get<std::string>();
    });
    return manifest;
}

nlohmann::ordered_json CloudBuildManifest::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The visitor needs mutable fields, and the copy lets their strings be moved out while this
    // object stays unchanged.
    CloudBuildManifest copy = *this;
    ForEachField(copy, [&](const char* key, std::string& field) { json[key] = std::move(field); });
    return json;
}

} // namespace PelkDebug::Json
