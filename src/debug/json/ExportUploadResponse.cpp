/*
 * Turns the text of an upload answer into a checked record. The text is parsed without exceptions,
 * each value's kind is checked before it is read, and one wrong kind rejects the whole answer
 * rather than leaving it half filled.
 */
#include "src/debug/json/ExportUploadResponse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace PelkDebug::Json {

std::optional<ExportUploadResponse> ExportUploadResponse::Parse(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    ExportUploadResponse response;
    if (const auto status = json.find("status"); status != json.end()) {
        if (!status->is_number_integer()) return std::nullopt;
        // An unsigned value is capped at INT64_MAX before the cast, which could otherwise turn it
        // negative: 2^64-1 would become -1 and pass the range check below.
        const int64_t value = status->is_number_unsigned()
                                  ? static_cast<int64_t>(std::min<uint64_t>(status->get<uint64_t>(), INT64_MAX))
                                  : status->get<int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
        response.status = static_cast<int>(value);
    }
    for (auto [key, field] :
         {std::pair{"errorTitle", &response.errorTitle}, std::pair{"errorDescription", &response.errorDescription}}) {
        const auto found = json.find(key);
        // A null text counts as absent, while a null status is refused above.
        if (found == json.end() || found->is_null()) continue;
        if (!found->is_string()) return std::nullopt;
        *field = found->get<std::string>();
    }
    return response;
}

} // namespace PelkDebug::Json
