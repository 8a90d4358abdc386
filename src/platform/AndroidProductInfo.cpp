/*
 * Registers the Android product fields for reflection on top of the ProductInfo base, with extra
 * alias names listed right after the field they go with.
 */
#include "src/platform/AndroidProductInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlatform::AndroidProductInfo, "PelkPlatform.AndroidProductInfo") {
    type.Base<PelkPlatform::ProductInfo>()
        .Field("m_TargetSdkVersion", &Self::m_TargetSdkVersion)
        .Field("m_MinSdkVersion", &Self::m_MinSdkVersion)
        .Alias("SdkVersion")
        .Alias("m_SdkVersion")
        .Field("m_UrlScheme", &Self::m_UrlScheme)
        .Alias("URLScheme");
}
