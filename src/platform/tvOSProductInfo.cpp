/*
 * Registers the tvOS product type on top of ProductInfo, adding its two text fields by name.
 */
#include "src/platform/tvOSProductInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlatform::tvOSProductInfo, "PelkPlatform.tvOSProductInfo") {
    type.Base<PelkPlatform::ProductInfo>()
        .Field("AppStoreProvisioningProfile", &Self::AppStoreProvisioningProfile)
        .Field("UrlScheme", &Self::UrlScheme);
}
