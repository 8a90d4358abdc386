/*
 * Gives the reflection system a text name for each direction a content can slide in.
 */
#include "src/biz/ContentAnimationDirection.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::ContentAnimationDirection, "PelkBiz.ContentAnimationDirection") {
    type.Value("None", Self::None)
        .Value("Right", Self::Right)
        .Value("Down", Self::Down)
        .Value("Left", Self::Left)
        .Value("Up", Self::Up);
}
