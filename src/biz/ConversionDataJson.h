#pragma once

#include <string>

namespace PelkBiz {

// The members of the attribution SDK's conversion JSON, read as texts under their JSON names; a member missing
// from the JSON stays empty.
struct ConversionDataJson {
    std::string click_time;
    std::string af_status;
    std::string clickid;
    std::string cost_cents_usd;
    std::string idfa;
    std::string af_r;
    std::string install_time;
    std::string campaign;
    std::string media_source;
    std::string ts;
    std::string af_click_lookback;
    std::string orig_cost;
    std::string http_referrer;
    std::string af_dp;
};

} // namespace PelkBiz
