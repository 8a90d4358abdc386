/*
 * Registers a reflection name for each analytics mode; a new mode needs its line here.
 */
#include "src/biz/AnalyticsMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::AnalyticsMode, "PelkBiz.AnalyticsMode") {
    type.Value("Disabled", Self::Disabled)
        .Value("Development", Self::Development)
        .Value("Production", Self::Production);
}
