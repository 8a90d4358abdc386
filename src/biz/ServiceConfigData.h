#pragma once

#include "src/biz/App.h"

#include <vector>

namespace PelkBiz {

// The cross-promotion configuration answer: the maker's apps that the service knows ("apps") and its version
// ("web_service_version").
struct ServiceConfigData {
    std::vector<App> Apps;
    int WebServiceVersion = 0;
};

} // namespace PelkBiz
