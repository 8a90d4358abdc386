#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace PelkDebug::Json {

// The build service's manifest, as a bug report carries it: every key always, empty when unknown.
struct CloudBuildManifest {
    std::string projectId;
    std::string bundleId;
    std::string cloudBuildTargetName;
    std::string buildNumber;
    std::string buildStartTime;
    std::string scmBranch;
    std::string scmCommitId;
    std::string engineVersion;
    std::string xcodeVersion;

    // The keys above read from the manifest's JSON text; a missing key, one that is not a text, or a text that is
    // no JSON object leaves fields empty.
    static CloudBuildManifest FromJsonText(const std::string& text);
    nlohmann::ordered_json ToJson() const;
};

} // namespace PelkDebug::Json
