/*
 * Extends the product data with three iOS fields, open to direct access.
 */
#pragma once

#include "src/platform/ProductInfo.h"

namespace PelkPlatform {

class iOSProductInfo : public ProductInfo {
public:
    std::string AppStoreProvisioningProfile;
    std::string UrlScheme;
    int AppStoreId = 0;
};

} // namespace PelkPlatform
