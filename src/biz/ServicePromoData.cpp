/*
 * Registers the promo answer's text fields for reflection under their member names, not under the
 * service's snake_case keys.
 */
#include "src/biz/ServicePromoData.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::ServicePromoData, "PelkBiz.ServicePromoData") {
    type.Field("ImageUrl", &Self::ImageUrl)
        .Field("PageUrl", &Self::PageUrl)
        .Field("CampaignId", &Self::CampaignId)
        .Field("CampaignName", &Self::CampaignName)
        .Field("PromoId", &Self::PromoId);
}
