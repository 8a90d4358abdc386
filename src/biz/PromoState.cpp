/*
 * Registers the four load states with reflection, under their own names.
 */
#include "src/biz/PromoState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::PromoState, "PelkBiz.PromoState") {
    type.Value("Unknown", Self::Unknown)
        .Value("Loading", Self::Loading)
        .Value("Complete", Self::Complete)
        .Value("Error", Self::Error);
}
