/*
 * Checks the conversion between C++ records and JSON text, including the renaming between
 * Pascal-case field names and underscore keys. The name helpers are tested alone first. Two small
 * reflected records then go through serialising and parsing with the different settings, and a
 * loosely typed dictionary is rendered by a separate writer.
 */
#include "src/utils/JsonConvertStringExtensions.h"

#include <gtest/gtest.h>

using PelkUtils::JsonConvertStringExtensions;

namespace {

TEST(JsonConvert, NameConversionTables) {
    struct Case {
        const char* pascal;
        const char* underscore;
    };
    // Each capital starts a new word, so a run of capitals is split letter by letter: "URLPath"
    // gives "u_r_l_path".
    const Case toUnderscore[] = {
        {"FooBar", "foo_bar"},        {"fooBar", "foo_bar"}, {"URLPath", "u_r_l_path"}, {"A", "a"}, {"", ""},
        {"AppVersion", "app_version"}};
    for (const auto& c : toUnderscore)
        EXPECT_EQ(JsonConvertStringExtensions::PascalToUnderscoreCase(c.pascal), c.underscore) << c.pascal;
    // Extra underscores at the start, middle or end make empty words, which vanish: "__a__b" gives
    // "AB". Such names therefore do not convert back to the same text.
    const Case toPascal[] = {
        {"FooBar", "foo_bar"}, {"AB", "__a__b"}, {"", ""}, {"X", "x_"}, {"AppVersion", "app_version"}};
    for (const auto& c : toPascal)
        EXPECT_EQ(JsonConvertStringExtensions::UnderscoreWordsToPascalCase(c.underscore), c.pascal) << c.underscore;
    EXPECT_EQ(JsonConvertStringExtensions::SingleWordToPascalCase("word"), "Word");
    EXPECT_EQ(JsonConvertStringExtensions::SingleWordToPascalCase(""), "");
}

} // namespace

#include "engine/core/Exceptions.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "src/utils/JsonConvert.h"
#include "src/utils/PascalCasePropertyNameContractResolver.h"

namespace JsonConvertFixtures {
struct Build {
    int Number = 0;
};
struct AppInfo {
    std::string AppVersion;
    int LaunchCount = 0;
    std::vector<Build> Builds;
};
} // namespace JsonConvertFixtures

ENGINE_TYPE(JsonConvertFixtures::Build, "Tests.JsonConvert.Build") {
    type.Field("Number", &Self::Number);
}
ENGINE_TYPE(JsonConvertFixtures::AppInfo, "Tests.JsonConvert.AppInfo") {
    // These names are the JSON keys when no settings are given, and the order here is the order in
    // the written text. The expected strings below depend on both.
    type.Field("AppVersion", &Self::AppVersion).Field("LaunchCount", &Self::LaunchCount).Field("Builds", &Self::Builds);
}

namespace {

using JsonConvertFixtures::AppInfo;
using PelkUtils::JsonConvert;
using Settings = JsonConvert::Settings;
using Formatting = JsonConvert::Formatting;

TEST(JsonConvert, NamedSettingsWriteAndReadUnderscoreNames) {
    // Two nested builds are included to show that renaming also reaches the records inside a list.
    const AppInfo info{"1.2", 3, {{7}, {8}}};
    EXPECT_EQ(JsonConvert::SerializeObject(info, Formatting::None, Settings::ObjectToJson),
              R"({"app_version":"1.2","launch_count":3,"builds":[{"number":7},{"number":8}]})");
    EXPECT_EQ(JsonConvert::SerializeObject(info),
              R"({"AppVersion":"1.2","LaunchCount":3,"Builds":[{"Number":7},{"Number":8}]})");
    EXPECT_NE(JsonConvert::SerializeObject(info, Formatting::Indented).find("\n  \"AppVersion\""), std::string::npos);

    // The text has both spellings of one key. With JsonToObject only the underscore one matches
    // the field, so "2.0" wins and the Pascal-case key is ignored without an error.
    const auto read = JsonConvert::DeserializeObject<AppInfo>(
        R"({"app_version":"2.0","AppVersion":"ignored","launch_count":5,"builds":[{"number":1}]})",
        Settings::JsonToObject);
    EXPECT_EQ(read.AppVersion, "2.0");
    EXPECT_EQ(read.LaunchCount, 5);
    ASSERT_EQ(read.Builds.size(), 1u);
    EXPECT_EQ(read.Builds[0].Number, 1);
    EXPECT_EQ(JsonConvert::DeserializeObject<AppInfo>(R"({"AppVersion":"3"})").AppVersion, "3");
    EXPECT_THROW(JsonConvert::DeserializeObject<AppInfo>("not json"), Engine::FormatException);
    // None means no settings object at all, so callers of MapSettings have to expect null.
    EXPECT_EQ(JsonConvert::MapSettings(Settings::None), nullptr);
    // This compares pointers, not contents.
    EXPECT_NE(JsonConvert::MapSettings(Settings::ObjectToJson), JsonConvert::MapSettings(Settings::JsonToObject))
        << "two settings objects with equal content";
    EXPECT_EQ(PelkUtils::PascalCasePropertyNameContractResolver().ResolvePropertyName("foo_bar"), "FooBar");
}

TEST(JsonConvert, UnwrapDictionaryRendersAndEscapes) {
    using PelkUtils::JsonDictionary;
    auto nested = std::make_shared<JsonDictionary>();
    nested->entries = {{"inner", true}};
    JsonDictionary dictionary;
    // Entries come out in the order listed. The unsupported value and the empty one are left out
    // entirely, with no null written in their place. Quotes and newlines are escaped in keys as
    // well as in values, and 1e20 is written as 1E+20.
    dictionary.entries = {{"name", std::string("say \"hi\"\n")},
                          {"count", int32_t(3)},
                          {"ratio", 0.5f},
                          {"big", 1e20},
                          {"skipped", PelkUtils::JsonUnsupportedValue{"a list"}},
                          {"missing", std::monostate{}},
                          {"we\"ird", false},
                          {"child", nested}};
    EXPECT_EQ(JsonConvert::UnwrapDictionary(dictionary),
              "{\n\"name\": \"say \\\"hi\\\"\\n\",\n\"count\": 3,\n\"ratio\": 0.5,\n\"big\": 1E+20,\n"
              "\"we\\\"ird\": false,\n\"child\": {\n\"inner\": true\n}\n}");
    // An empty dictionary still gets the line breaks after the opening and before the closing
    // brace.
    EXPECT_EQ(JsonConvert::UnwrapDictionary(JsonDictionary{}), "{\n\n}");
}

} // namespace
