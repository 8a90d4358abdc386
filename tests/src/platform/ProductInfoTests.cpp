/*
 * Checks that a version text is cut to its first two numbers or replaced by 1.0, that negative
 * build numbers become 0, and that URL schemes are stored in lower case.
 */
#include "src/platform/AmazonProductInfo.h"
#include "src/platform/ProductInfo.h"

#include <gtest/gtest.h>

using PelkPlatform::ProductInfo;

namespace {

TEST(ProductInfoTest, CheckVersionKeepsMajorAndMinor) {
    struct Case {
        std::optional<std::string> text;
        const char* expected;
    };
    // Parts are read as numbers, so "02.013" gives "2.13"; a lone part, a fifth part, or a number
    // past 32 bits makes the whole text fall back.
    const Case cases[] = {
        {"2.13.4", "2.13"}, {"2.13", "2.13"},      {"1.2.3.4", "1.2"}, {"02.013", "2.13"}, {"2", "1.0"},
        {"beta", "1.0"},    {"1.2.3.4.5", "1.0"},  {"1..2", "1.0"},    {"1.2.", "1.0"},    {"-1.2", "1.0"},
        {"1.-2", "1.0"},    {"+1.2", "1.0"},       {"1.2b", "1.0"},    {" 1.2", "1.0"},    {"99999999999.1", "1.0"},
        {"", "1.0"},        {std::nullopt, "1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        EXPECT_EQ(ProductInfo::CheckVersion(c.text), c.expected);
    }
}

TEST(ProductInfoTest, CheckBuildClampsNegatives) {
    EXPECT_EQ(ProductInfo::CheckBuild(-3), 0);
    EXPECT_EQ(ProductInfo::CheckBuild(0), 0);
    EXPECT_EQ(ProductInfo::CheckBuild(57), 57);
}

TEST(ProductInfoTest, AmazonLowersUrlSchemes) {
    PelkPlatform::AmazonProductInfo info;
    info.SetUrlScheme("AeRivo");
    EXPECT_EQ(info.UrlScheme(), "aerivo");
    // Through the base reference the scheme is lowered as well.
    PelkPlatform::AndroidProductInfo& android = info;
    android.SetUrlScheme("MIXED");
    EXPECT_EQ(android.UrlScheme(), "mixed");
}

} // namespace
