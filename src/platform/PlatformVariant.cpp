/*
 * Derives a variant's platform, default flag and short name from its asset name alone; nothing is
 * stored, so a renamed asset gives new answers at the next call. Platform() hands the name to the
 * static parser, which can also be called with a bare string, while IsDefault and ShortName read
 * the name on their own and do not check the platform part.
 */
#include "src/platform/PlatformVariant.h"

#include "src/platform/PlatformExtensions.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlatform::PlatformVariant, "PelkPlatform.PlatformVariant") {
    type.Base<Engine::SettingsAsset>();
}

namespace PelkPlatform {

PelkPlatform::Platform PlatformVariant::Platform() const {
    PelkPlatform::Platform platform = PelkPlatform::Platform::Unknown;
    return GetPlatformFromPlatformVariantName(Name(), platform) ? platform : PelkPlatform::Platform::Unknown;
}

bool PlatformVariant::GetPlatformFromPlatformVariantName(std::string_view name, PelkPlatform::Platform& platform) {
    // Set first, so the caller's variable reads Unknown on both failing paths.
    platform = PelkPlatform::Platform::Unknown;
    const size_t hyphen = name.find('-');
    if (hyphen != std::string_view::npos) {
        if (auto parsed = PlatformExtensions::Parse(name.substr(0, hyphen))) {
            platform = *parsed;
            return true;
        }
        Engine::Log::Error("Platform variant " + std::string(name) +
                           " does not start with the name of a valid platform!");
    } else {
        Engine::Log::Error("Platform variant " + std::string(name) + " does not have a hyphenated name!");
    }
    return false;
}

bool PlatformVariant::IsDefault() const {
    const std::string_view name = Name();
    const std::string_view suffix = DefaultSuffix;
    // The size test must come first: for a name shorter than the suffix the unsigned subtraction
    // would wrap and substr would throw.
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

std::string PlatformVariant::ShortName() const {
    const std::string& name = Name();
    const size_t first = name.find('-');
    if (first == std::string::npos) return {};
    const size_t second = name.find('-', first + 1);
    // For GooglePlay-Default-Test the hyphens are at 10 and 18, so the 7 characters from 11 give
    // Default.
    return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

} // namespace PelkPlatform
