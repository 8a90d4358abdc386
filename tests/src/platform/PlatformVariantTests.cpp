/*
 * Checks how a variant name is split into platform and short name, and how platforms convert to
 * symbols, strings and integers. The part before the first hyphen must be the exact name of a
 * platform, and the next part is the short name. Errors are logged and do not stop the parsing, so
 * a name with a bad platform can still yield a short name. The last test pins the platform and
 * environment of this build.
 */
#include "EngineTest.h"

#include "src/platform/PlatformExtensions.h"
#include "src/platform/PlatformUtil.h"
#include "src/platform/PlatformVariant.h"

#include <memory>

using PelkPlatform::Platform;
using PelkPlatform::PlatformExtensions;
using PelkPlatform::PlatformVariant;

namespace {

class PlatformVariantTest : public Support::EngineTest {};

TEST_F(PlatformVariantTest, NameGivesPlatformShortNameAndDefaultFlag) {
    struct Case {
        const char* name;
        Platform platform;
        const char* shortName;
        bool isDefault;
        const char* error;
    };
    // Without a hyphen neither part is taken, so the name Default is not the default variant. With
    // an unknown platform the short name is still read, and the comparison respects case, as
    // googleplay shows. A third part is dropped, and an empty short name after the hyphen is no
    // error.
    const Case cases[] = {
        {"GooglePlay-Default", Platform::GooglePlay, "Default", true, nullptr},
        {"Default", Platform::Unknown, "", false, "Platform variant Default does not have a hyphenated name!"},
        {"Android-Default", Platform::Unknown, "Default", true,
         "Platform variant Android-Default does not start with the name of a valid platform!"},
        {"googleplay-Default", Platform::Unknown, "Default", true,
         "Platform variant googleplay-Default does not start with the name of a valid platform!"},
        {"GooglePlay-Free-Extra", Platform::GooglePlay, "Free", false, nullptr},
        {"tvOS-", Platform::tvOS, "", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts its own errors, so those of the previous rows have to go first.
        ClearLogs();
        PlatformVariant variant;
        variant.SetName(c.name);
        EXPECT_EQ(variant.Platform(), c.platform);
        EXPECT_EQ(variant.ShortName(), c.shortName);
        EXPECT_EQ(variant.IsDefault(), c.isDefault);
        EXPECT_EQ(variant.FullName(), c.name);
        EXPECT_EQ(variant.ToString(), c.name);
        if (c.error) {
            EXPECT_EQ(CountLogs(Engine::LogType::Error, c.error), 1u);
        } else {
            EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
        }
    }
}

TEST_F(PlatformVariantTest, ParsingResetsTheOutValueOnFailure) {
    // Starts from a value other than Unknown, so the check after the failed call can tell a reset
    // from an untouched variable. The name Kindle fails for its missing hyphen. The whole text
    // before the hyphen counts, so KindleFireTV is not taken for Kindle.
    Platform platform = Platform::Kindle;
    EXPECT_FALSE(PlatformVariant::GetPlatformFromPlatformVariantName("Kindle", platform));
    EXPECT_EQ(platform, Platform::Unknown);
    EXPECT_TRUE(PlatformVariant::GetPlatformFromPlatformVariantName("KindleFireTV-Default", platform));
    EXPECT_EQ(platform, Platform::KindleFireTV);
    EXPECT_FALSE(PlatformVariant::GetPlatformFromPlatformVariantName("", platform));
    EXPECT_EQ(platform, Platform::Unknown);
}

TEST(PlatformExtensionsTest, DefineSymbolsFallBackToTheUnknownEntry) {
    struct Case {
        Platform platform;
        const char* symbol;
    };
    // WindowsPhone has no symbol of its own and gives the same empty text as Unknown and as 99,
    // which is no member at all.
    const Case cases[] = {
        {Platform::GooglePlay, "PELK_GOOGLE_PLAY"},
        {Platform::KindleFireTV, "PELK_KINDLE_FIRETV"},
        {Platform::tvOS, "PELK_TVOS"},
        {Platform::WindowsPhone, ""},
        {Platform::Unknown, ""},
        {static_cast<Platform>(99), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformExtensions::ToDefineSymbol(c.platform), c.symbol);
}

TEST(PlatformExtensionsTest, UniqueStringsAndTheMemberList) {
    EXPECT_EQ(PlatformExtensions::ToPelkUniqueString(Platform::GooglePlay), "pelkGooglePlay");
    EXPECT_EQ(PlatformExtensions::ToPelkUniqueString(Platform::iOS), "pelkiOS");

    const std::vector<Platform> all = PelkPlatform::PlatformUtil::AllPlatforms();
    ASSERT_EQ(all.size(), 19u);
    // The list is in numeric order without gaps, so position i holds the platform with value i,
    // from 0 to 18. A platform inserted in the middle would shift the values of those after it.
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(PelkPlatform::PlatformUtil::PlatformToInt(all[i]), static_cast<int>(i));
        EXPECT_EQ(PelkPlatform::PlatformUtil::IntToPlatform(static_cast<int>(i)), all[i]);
    }
    // The member names are the texts variant names start with.
    for (Platform platform : all)
        EXPECT_EQ(PlatformExtensions::Parse(PlatformExtensions::Name(platform)), platform);
}

// These values are fixed for the build, so the test needs no files and no fixture. Production is
// the sole environment listed.
TEST(PlatformUtilTest, TheBuildIsGooglePlayProduction) {
    EXPECT_EQ(PelkPlatform::PlatformUtil::ActivePlatform(), Platform::GooglePlay);
    EXPECT_EQ(PelkPlatform::PlatformUtil::ActiveEnvironment(), PelkPlatform::Environment::Production);
    EXPECT_EQ(PelkPlatform::PlatformUtil::AllEnvironments(),
              std::vector<PelkPlatform::Environment>{PelkPlatform::Environment::Production});
}

} // namespace
