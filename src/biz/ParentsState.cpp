/*
 * Registers the names of the button's states with reflection, each beside its enum value.
 */
#include "src/biz/ParentsState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::ParentsState, "PelkBiz.ParentsState") {
    type.Value("Unknown", Self::Unknown)
        .Value("Loading", Self::Loading)
        .Value("Complete", Self::Complete)
        .Value("Error", Self::Error);
}
