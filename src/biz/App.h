#pragma once

#include <string>

namespace PelkBiz {

// One app of the maker, as the cross-promotion configuration lists it; on the wire its members are
// "bundle_id", "name", "installed", "url_scheme" and "company_name".
struct App {
    std::string BundleId;
    std::string Name;
    bool Installed = false;
    std::string UrlScheme;
    std::string CompanyName;
};

} // namespace PelkBiz
