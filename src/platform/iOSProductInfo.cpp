/*
 * Registers the iOS product type on top of ProductInfo, adding its three public fields under their
 * member names.
 */
#include "src/platform/iOSProductInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlatform::iOSProductInfo, "PelkPlatform.iOSProductInfo") {
    type.Base<PelkPlatform::ProductInfo>()
        .Field("AppStoreProvisioningProfile", &Self::AppStoreProvisioningProfile)
        .Field("UrlScheme", &Self::UrlScheme)
        .Field("AppStoreId", &Self::AppStoreId);
}
