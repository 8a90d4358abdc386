/*
 * Turns bundle adaptor types into text and checks plain numbers before they become types.
 */
#include "src/core/assetbundles/AssetBundleAdaptorTypeExtensions.h"

#include "engine/data/EnumName.h"

namespace PelkCore::AssetBundles {

std::string AssetBundleAdaptorTypeExtensions::Name(AssetBundleAdaptorType type) {
    return Engine::EnumName(type, std::to_string(static_cast<int>(type)));
}

std::optional<AssetBundleAdaptorType> AssetBundleAdaptorTypeExtensions::FromValue(long long value) {
    // The range is checked in long long before the cast, so 5 or a huge number gives nullopt
    // instead of an unnamed enum value.
    if (value < 0 || value > static_cast<long long>(AssetBundleAdaptorType::PlayAssetDelivery)) return std::nullopt;
    return static_cast<AssetBundleAdaptorType>(value);
}

} // namespace PelkCore::AssetBundles
