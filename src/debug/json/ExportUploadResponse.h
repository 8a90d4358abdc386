#pragma once

#include <optional>
#include <string>

namespace PelkDebug::Json {

// The support service's answer to an upload.
struct ExportUploadResponse {
    int status = 0;
    std::string errorTitle;
    std::string errorDescription;

    // A JSON object's keys; an absent key keeps 0 or empty. None for a text that is no JSON object or holds a key
    // of the wrong kind (a status that is no 32-bit integer, a title that is no text).
    static std::optional<ExportUploadResponse> Parse(const std::string& text);
};

} // namespace PelkDebug::Json
