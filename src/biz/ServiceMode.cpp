/*
 * Registers the modes for reflection, each under the same text as its enumerator.
 */
#include "src/biz/ServiceMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::ServiceMode, "PelkBiz.ServiceMode") {
    type.Value("Disabled", Self::Disabled)
        .Value("Development", Self::Development)
        .Value("Staging", Self::Staging)
        .Value("Production", Self::Production);
}
