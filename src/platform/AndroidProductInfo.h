/*
 * Adds SDK levels and a URL scheme to the common product settings.
 */
#pragma once

#include "src/platform/ProductInfo.h"

namespace PelkPlatform {

class AndroidProductInfo : public ProductInfo {
    ENGINE_TYPE_ACCESS(AndroidProductInfo);

public:
    int TargetSdkVersion() const { return m_TargetSdkVersion; }
    void SetTargetSdkVersion(int value) { m_TargetSdkVersion = value; }
    int MinSdkVersion() const { return m_MinSdkVersion; }
    void SetMinSdkVersion(int value) { m_MinSdkVersion = value; }
    // The scheme accessors are virtual so that a store's subclass can adjust the value.
    virtual const std::string& UrlScheme() const { return m_UrlScheme; }
    virtual void SetUrlScheme(std::string value) { m_UrlScheme = std::move(value); }

protected:
    // Protected because AmazonProductInfo rewrites it in place.
    std::string m_UrlScheme;

private:
    // Both levels stay zero until set or loaded.
    int m_TargetSdkVersion = 0;
    int m_MinSdkVersion = 0;
};

} // namespace PelkPlatform
