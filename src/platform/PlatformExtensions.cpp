/*
 * Converts platforms to and from text with two static tables. Name and Parse scan the member
 * table, ToDefineSymbol looks in the symbol map, and ToPelkUniqueString puts a prefix before the
 * result of Name. A new platform needs a row in the member table, with the array size raised to
 * match, and an entry in the symbol map if it is to have its own symbol.
 */
#include "src/platform/PlatformExtensions.h"

#include "engine/data/Reflect.h"

namespace PelkPlatform {

const std::array<std::pair<Platform, const char*>, 19>& PlatformExtensions::Members() {
    // Being local to the function, the table is built on the first call and is ready even for a
    // caller that runs during static initialisation. A row too few would still compile, but would
    // leave a null name at the end for Parse to compare as text.
    static const std::array<std::pair<Platform, const char*>, 19> members = {{
        {Platform::Unknown, "Unknown"},
        {Platform::iOS, "iOS"},
        {Platform::GooglePlay, "GooglePlay"},
        {Platform::Kindle, "Kindle"},
        {Platform::KindleFreeTime, "KindleFreeTime"},
        {Platform::WindowsPhone, "WindowsPhone"},
        {Platform::WindowsStore, "WindowsStore"},
        {Platform::Nabi, "Nabi"},
        {Platform::AmazonTeal, "AmazonTeal"},
        {Platform::SamsungMilk, "SamsungMilk"},
        {Platform::GooglePlayFree, "GooglePlayFree"},
        {Platform::SmartEducation, "SmartEducation"},
        {Platform::tvOS, "tvOS"},
        {Platform::Bemobi, "Bemobi"},
        {Platform::Thales, "Thales"},
        {Platform::PanasonicEx, "PanasonicEx"},
        {Platform::Hatch, "Hatch"},
        {Platform::KindleFireTV, "KindleFireTV"},
        {Platform::Verizon, "Verizon"},
    }};
    return members;
}

std::string PlatformExtensions::Name(Platform platform) {
    for (const auto& [value, name] : Members())
        if (value == platform) return name;
    return {};
}

std::optional<Platform> PlatformExtensions::Parse(std::string_view text) {
    // "Unknown" is itself a valid name and parses to Platform::Unknown, so nullopt means only that
    // the text matched no member. "kindle" gives nullopt, while "Kindle" gives the value 3.
    for (const auto& [value, name] : Members())
        if (text == name) return value;
    return std::nullopt;
}

const std::unordered_map<Platform, std::string>& PlatformExtensions::DefineSymbolMap() {
    // WindowsPhone has no symbol of its own and falls back to the Unknown entry.
    static const std::unordered_map<Platform, std::string> map = {
        {Platform::Unknown, ""},
        {Platform::iOS, "PELK_IOS"},
        {Platform::GooglePlay, "PELK_GOOGLE_PLAY"},
        {Platform::Kindle, "PELK_KINDLE"},
        {Platform::KindleFreeTime, "PELK_KINDLE_FREE_TIME"},
        {Platform::WindowsStore, "PELK_WINDOWS_STORE"},
        {Platform::Nabi, "PELK_NABI"},
        {Platform::AmazonTeal, "PELK_AMAZON_TEAL"},
        {Platform::SamsungMilk, "PELK_SAMSUNG_MILK"},
        {Platform::GooglePlayFree, "PELK_GOOGLE_PLAY_FREE"},
        {Platform::SmartEducation, "PELK_SMART_EDUCATION"},
        {Platform::tvOS, "PELK_TVOS"},
        {Platform::Bemobi, "PELK_BEMOBI"},
        {Platform::Thales, "PELK_THALES"},
        {Platform::PanasonicEx, "PELK_PANASONIC_EX"},
        {Platform::Hatch, "PELK_HATCH"},
        {Platform::KindleFireTV, "PELK_KINDLE_FIRETV"},
        {Platform::Verizon, "PELK_VERIZON"},
    };
    return map;
}

std::string PlatformExtensions::ToDefineSymbol(Platform platform) {
    const auto& map = DefineSymbolMap();
    auto it = map.find(platform);
    // at throws for an absent key, so the Unknown entry has to stay in the map.
    return it != map.end() ? it->second : map.at(Platform::Unknown);
}

std::string PlatformExtensions::ToPelkUniqueString(Platform platform) {
    // A value outside the table has an empty name and gives just "pelk".
    return std::string(PELK_PREFIX) + Name(platform);
}

} // namespace PelkPlatform
