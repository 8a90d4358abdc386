/*
 * Registers the type with its Android base and no added fields.
 */
#include "src/platform/GooglePlayProductInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlatform::GooglePlayProductInfo, "PelkPlatform.GooglePlayProductInfo") {
    type.Base<PelkPlatform::AndroidProductInfo>();
}
