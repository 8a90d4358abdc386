#pragma once

#include "src/platform/AndroidProductInfo.h"

namespace PelkPlatform {

// Amazon's store wants lower-case URL schemes.
class AmazonProductInfo : public AndroidProductInfo {
public:
    void SetUrlScheme(std::string value) override;
    // What the editor runs when the values change: lowers a stored scheme.
    void OnValidate();
};

} // namespace PelkPlatform
