/*
 * Registers the product fields for reflection and reduces a version text to major.minor.
 * CheckVersion reads the text piece by piece between the dots, gives up with the fallback at the
 * first piece that is not a plain number, and checks the count of pieces only at the end.
 */
#include "src/platform/ProductInfo.h"

#include "engine/data/Reflect.h"

#include <charconv>
#include <cstdint>
#include <vector>

ENGINE_TYPE(PelkPlatform::ProductInfo, "PelkPlatform.ProductInfo") {
    type.Base<Engine::Behaviour>()
        .Field("m_DisplayName", &Self::m_DisplayName)
        .Alias("Name")
        .Alias("DisplayName")
        .Field("m_AnalyticsName", &Self::m_AnalyticsName)
        .Alias("CodeName")
        .Alias("AnalyticsName")
        .Field("m_AppCode", &Self::m_AppCode)
        .Alias("AppCode")
        .Field("m_Identifier", &Self::m_Identifier)
        .Alias("Identifier")
        .Field("m_Version", &Self::m_Version)
        .Alias("Version")
        .Field("m_Build", &Self::m_Build)
        .Alias("Build")
        .Field("m_CloudServicesOptions", &Self::m_CloudServicesOptions);
}

namespace PelkPlatform {

std::string ProductInfo::CheckVersion(const std::optional<std::string>& version) {
    const std::string fallback = "1.0";
    if (!version || version->empty()) return fallback;
    std::vector<int32_t> numbers;
    const std::string& text = *version;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        const size_t end = dot == std::string::npos ? text.size() : dot;
        int32_t number = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        // Digits only: from_chars would take a minus sign.
        if (first == last || *first < '0' || *first > '9') return fallback;
        auto [ptr, ec] = std::from_chars(first, last, number);
        // The pointer test rejects trailing characters, as in 3b, and the error code rejects a
        // number above 2147483647.
        if (ec != std::errc() || ptr != last) return fallback;
        numbers.push_back(number);
        // The loop ends only after the last piece is parsed, so a trailing dot, as in 1.2., yields
        // an empty piece and thus the fallback.
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (numbers.size() < 2 || numbers.size() > 4) return fallback;
    // Built from the parsed integers, so leading zeros disappear: 01.02.3 gives 1.2.
    return std::to_string(numbers[0]) + "." + std::to_string(numbers[1]);
}

} // namespace PelkPlatform
