/*
 * Gives the reflection system a text name for each stage of a content's slide.
 */
#include "src/biz/ContentState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::ContentState, "PelkBiz.ContentState") {
    type.Value("Unknown", Self::Unknown)
        .Value("TurnOn", Self::TurnOn)
        .Value("On", Self::On)
        .Value("TurnOff", Self::TurnOff)
        .Value("Off", Self::Off);
}
