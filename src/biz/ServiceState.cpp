/*
 * Registers the load states for reflection, each under the same text as its enumerator.
 */
#include "src/biz/ServiceState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::ServiceState, "PelkBiz.ServiceState") {
    type.Value("Unknown", Self::Unknown)
        .Value("Loading", Self::Loading)
        .Value("Complete", Self::Complete)
        .Value("Error", Self::Error);
}
