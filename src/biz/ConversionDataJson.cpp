/*
 * Maps each string field to the JSON key of the same name for the deserializer that ConversionData
 * calls. A new member needs an entry here as well as in the struct, and its text must match the
 * JSON key exactly.
 */
#include "src/biz/ConversionDataJson.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::ConversionDataJson, "PelkBiz.ConversionDataJson") {
    type.Field("click_time", &Self::click_time)
        .Field("af_status", &Self::af_status)
        .Field("clickid", &Self::clickid)
        .Field("cost_cents_usd", &Self::cost_cents_usd)
        .Field("idfa", &Self::idfa)
        .Field("af_r", &Self::af_r)
        .Field("install_time", &Self::install_time)
        .Field("campaign", &Self::campaign)
        .Field("media_source", &Self::media_source)
        .Field("ts", &Self::ts)
        .Field("af_click_lookback", &Self::af_click_lookback)
        .Field("orig_cost", &Self::orig_cost)
        .Field("http_referrer", &Self::http_referrer)
        .Field("af_dp", &Self::af_dp);
}
