/*
 * Extends the product data with two plain text fields for tvOS.
 */
#pragma once

#include "src/platform/ProductInfo.h"

namespace PelkPlatform {

class tvOSProductInfo : public ProductInfo {
public:
    std::string AppStoreProvisioningProfile;
    std::string UrlScheme;
};

} // namespace PelkPlatform
