#pragma once

#include <string>
#include <vector>

namespace PelkBiz {

// One app of the maker, as the cross-promotion configuration lists it; on the wire its members are
// "bundle_id", "name", "installed", "url_scheme" and "company_name".
struct App {
    std::string BundleId;
    std::string Name;
    bool Installed = false;
    std::string UrlScheme;
    std::string CompanyName;

    // The apps as a compact JSON array of their wire forms.
    static std::string ListToJson(const std::vector<App>& apps);
};

} // namespace PelkBiz
