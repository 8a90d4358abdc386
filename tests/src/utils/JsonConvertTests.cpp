#include "src/utils/JsonConvertStringExtensions.h"

#include <gtest/gtest.h>

using PelkUtils::JsonConvertStringExtensions;

namespace {

TEST(JsonConvert, NameConversionTables) {
    struct Case {
        const char* pascal;
        const char* underscore;
    };
    const Case toUnderscore[] = {
        {"FooBar", "foo_bar"},        {"fooBar", "foo_bar"}, {"URLPath", "u_r_l_path"}, {"A", "a"}, {"", ""},
        {"AppVersion", "app_version"}};
    for (const auto& c : toUnderscore)
        EXPECT_EQ(JsonConvertStringExtensions::PascalToUnderscoreCase(c.pascal), c.underscore) << c.pascal;
    const Case toPascal[] = {
        {"FooBar", "foo_bar"}, {"AB", "__a__b"}, {"", ""}, {"X", "x_"}, {"AppVersion", "app_version"}};
    for (const auto& c : toPascal)
        EXPECT_EQ(JsonConvertStringExtensions::UnderscoreWordsToPascalCase(c.underscore), c.pascal) << c.underscore;
    EXPECT_EQ(JsonConvertStringExtensions::SingleWordToPascalCase("word"), "Word");
    EXPECT_EQ(JsonConvertStringExtensions::SingleWordToPascalCase(""), "");
}

} // namespace
