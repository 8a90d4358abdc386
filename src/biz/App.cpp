/*
 * Registers the app record's fields for reflection and writes a list of such records as one JSON
 * array.
 */
#include "src/biz/App.h"

#include "src/utils/JsonConvert.h"

#include "engine/data/Reflect.h"

#include <nlohmann/json.hpp>

ENGINE_TYPE(PelkBiz::App, "PelkBiz.App") {
    type.Field("BundleId", &Self::BundleId)
        .Field("Name", &Self::Name)
        .Field("Installed", &Self::Installed)
        .Field("UrlScheme", &Self::UrlScheme)
        .Field("CompanyName", &Self::CompanyName);
}

namespace PelkBiz {

std::string App::ListToJson(const std::vector<App>& apps) {
    using PelkUtils::JsonConvert;
    // Starts as an array, so an empty list gives "[]" and not "null". Each app is serialised to
    // text and parsed back to become an element; the ordered type keeps the members in the order
    // the serialiser wrote them.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const App& app : apps)
        list.push_back(nlohmann::ordered_json::parse(
            JsonConvert::SerializeObject(app, JsonConvert::Formatting::None, JsonConvert::Settings::ObjectToJson)));
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace PelkBiz
