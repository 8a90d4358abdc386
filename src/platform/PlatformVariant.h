#pragma once

#include "src/core/menu/CreateAssetAttribute.h"
#include "src/platform/Platform.h"

#include "engine/data/SettingsAsset.h"

#include <string>
#include <string_view>

namespace PelkPlatform {

// A named variant of a store platform; its identity is the asset (compared by object, not by name), its name
// "<Platform member>-<short name>" such as GooglePlay-Default.
class PlatformVariant : public Engine::SettingsAsset {
public:
    static constexpr const char* Default = "Default";
    static constexpr const char* DefaultSuffix = "-Default";
    static inline const PelkCore::Menu::CreateAssetAttribute CreateAssetMenu{"Pelk/Platform/Platform Variant"};

    // Parsed from the name; Unknown (with an error log) when the name is malformed.
    PelkPlatform::Platform Platform() const;
    // The text before the first "-" when it is exactly a member name; else logs why and leaves Unknown.
    static bool GetPlatformFromPlatformVariantName(std::string_view name, PelkPlatform::Platform& platform);
    bool IsDefault() const;
    // The second hyphen-separated piece, or empty.
    std::string ShortName() const;
    const std::string& FullName() const { return Name(); }
    std::string ToString() const override { return Name(); }
};

} // namespace PelkPlatform
