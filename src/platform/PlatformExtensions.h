#pragma once

#include "src/platform/Platform.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace PelkPlatform {

class PlatformExtensions {
public:
    static constexpr const char* PELK_PREFIX = "pelk";

    // Every member in value order with its name.
    static const std::array<std::pair<Platform, const char*>, 19>& Members();
    // The member name; empty for a value outside the enumeration.
    static std::string Name(Platform platform);
    // Exact (case-sensitive) member name.
    static std::optional<Platform> Parse(std::string_view name);

    static const std::unordered_map<Platform, std::string>& DefineSymbolMap();
    // The map's entry, else the Unknown entry (empty).
    static std::string ToDefineSymbol(Platform platform);
    // "pelk" + member name, e.g. "pelkGooglePlay".
    static std::string ToPelkUniqueString(Platform platform);
};

} // namespace PelkPlatform
