#pragma once

#include <string>
#include <vector>

namespace Engine {

// How web requests are logged and how long they may take. Nothing is logged unless logRequests is set; even then
// a request is logged as its method, scheme, host and path, and its query string, headers and body only with
// logDetails. Query parameters and headers named in redactedNames (compared without case) are logged as
// "[redacted]" in every case.
struct WebRequestSettings {
    bool logRequests = false;
    bool logDetails = false;
    std::vector<std::string> redactedNames = {"token", "access_token", "api_key", "key", "authorization", "data"};
    // A request without a timeout of its own gives up after this long.
    double defaultTimeoutSeconds = 30.0;
    // The most redirects a request follows unless it sets its own; one more ends it as "Redirect limit exceeded".
    int maxRedirects = 10;
    // A file of PEM certificates of the authorities that https answers are checked against, instead of the
    // system's ("" for the system's).
    std::string caFile;
};

} // namespace Engine
