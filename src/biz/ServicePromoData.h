#pragma once

#include <string>

namespace PelkBiz {

// The cross-promotion answer: the tile's image and page addresses and its campaign ("image_url", "page_url",
// "campaign_id", "campaign_name", "promo_id").
struct ServicePromoData {
    std::string ImageUrl;
    std::string PageUrl;
    std::string CampaignId;
    std::string CampaignName;
    std::string PromoId;
};

} // namespace PelkBiz
