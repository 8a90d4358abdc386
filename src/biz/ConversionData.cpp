/*
 * Turns the conversion JSON into text members and three parameter maps. The constructor does this
 * in one pass where each step feeds the next: the JSON gives the referrer, the referrer's "action"
 * gives the one-link address, and either can supply a deep link the JSON lacks.
 * GetUrlParametersFromData later merges the stored maps without parsing again.
 */
#include "src/biz/ConversionData.h"

#include "src/utils/JsonConvert.h"

#include "engine/core/Log.h"
#include "engine/text/Uri.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace PelkBiz {

namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The members as texts (numbers and flags in their JSON form, null as empty); nullopt when the text is not an
// object or a member holds an object or an array, which cannot be read as a text.
std::optional<nlohmann::json> MembersAsTexts(std::string_view json) {
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // leaves by the next line.
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    nlohmann::json texts = nlohmann::json::object();
    for (auto& [name, value] : parsed.items()) {
        if (value.is_structured()) return std::nullopt;
        // The number 5 becomes "5" and true becomes "true", so every member can be read into a
        // string field.
        texts[name] = value.is_string() ? value.get<std::string>() : value.is_null() ? std::string() : value.dump();
    }
    return texts;
}

// The pointer refers into the map, so it holds only while that entry exists. The lookup is exact,
// and the maps have lower-case names, so the name passed must be lower case too.
const std::string* Find(const ConversionData::Parameters& parameters, const std::string& name) {
    auto found = parameters.find(name);
    return found == parameters.end() ? nullptr : &found->second;
}

} // namespace

ConversionData::ConversionData(std::string_view conversionJson) {
    if (std::optional<nlohmann::json> members = MembersAsTexts(conversionJson)) {
        try {
            m_ConversionDataJson = PelkUtils::JsonConvert::DeserializeObject<ConversionDataJson>(
                members->dump(), PelkUtils::JsonConvert::Settings::JsonToObject);
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("[ConversionData] unreadable conversion data: ") + error.what());
            // Drops whatever was filled in, so the steps below start from empty members.
            m_ConversionDataJson = {};
        }
    } else {
        Engine::Log::Error("[ConversionData] the conversion data is not a JSON object of texts: " +
                           std::string(conversionJson.substr(0, 80)));
    }
    // Must follow both failure paths, so that unreadable data and a missing status alike count as
    // organic.
    if (m_ConversionDataJson.af_status.empty()) m_ConversionDataJson.af_status = OrganicValue;

    m_HttpReferrerParameters = ParseUrlParameters(HttpReferrerRaw());
    if (const std::string* action = Find(m_HttpReferrerParameters, HttpReferrerActionValue))
        m_OneLinkInstallRaw = *action;
    m_OneLinkInstallParameters = ParseUrlParameters(m_OneLinkInstallRaw);
    // A deep link in the JSON wins, then the referrer's, then the one-link address's. This has to
    // run after both maps are filled and before the deep link itself is parsed.
    if (m_ConversionDataJson.af_dp.empty()) {
        if (const std::string* deepLink = Find(m_HttpReferrerParameters, DeepLinkParameterValue))
            m_ConversionDataJson.af_dp = *deepLink;
        else if (const std::string* oneLink = Find(m_OneLinkInstallParameters, DeepLinkParameterValue))
            m_ConversionDataJson.af_dp = *oneLink;
    }
    m_DeepLinkParameters = ParseUrlParameters(DeepLinkRaw());
}

bool ConversionData::IsOrganicInstall() const {
    return Lower(Status()) == Lower(OrganicValue);
}

ConversionData::Parameters ConversionData::GetUrlParametersFromData(bool includeHttpReferrerParameters) const {
    Parameters parameters = m_DeepLinkParameters;
    if (!includeHttpReferrerParameters) return parameters;
    // insert keeps an entry already present.
    parameters.insert(m_HttpReferrerParameters.begin(), m_HttpReferrerParameters.end());
    parameters.insert(m_OneLinkInstallParameters.begin(), m_OneLinkInstallParameters.end());
    return parameters;
}

ConversionData::Parameters ConversionData::ParseUrlParameters(std::string_view url) {
    Parameters parameters;
    if (url.empty()) return parameters;
    const std::optional<Engine::Uri> address = Engine::Uri::TryCreateAbsolute(url);
    if (!address) return parameters;

    // Values of the same name join in the order written; names keep the order of their first appearance.
    std::vector<std::pair<std::optional<std::string>, std::string>> named;
    // "a=1&b=2&a=3" gives a = "1,3" and b = "2". Names are compared with their case here, and a
    // part without a name never matches, so it keeps an entry of its own.
    for (Engine::Uri::QueryParameter& parameter : Engine::Uri::ParseQueryString(address->Query())) {
        auto same = std::find_if(named.begin(), named.end(), [&](const auto& entry) {
            return entry.first && parameter.name && *entry.first == *parameter.name;
        });
        if (same == named.end())
            named.emplace_back(std::move(parameter.name), std::move(parameter.value));
        else
            same->second += "," + parameter.value;
    }
    for (auto& [name, value] : named) {
        if (!name || name->empty()) break;
        // emplace refuses a name already present once lowered: "a=1&A=2&b=3" keeps only a = "1",
        // as the loop ends at "A" and never reaches b.
        if (!parameters.emplace(Lower(*name), std::move(value)).second) break;
    }
    return parameters;
}

} // namespace PelkBiz
