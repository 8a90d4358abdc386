/*
 * Lists environments and platforms, and tags text with the build number from the product settings.
 * It also registers a query with ServerAdaptor during static initialisation, before any method
 * here has to be called.
 */
#include "src/platform/PlatformUtil.h"

#include "src/platform/PlatformEnvironmentUtil.h"
#include "src/platform/PlatformExtensions.h"
#include "src/platform/ProductInfo.h"

#include "src/core/assetbundles/ServerAdaptor.h"

namespace PelkPlatform {

namespace {

// The development bundle server lives below this folder and asks it which environment the build is for.
[[maybe_unused]] const bool s_AnswersServerAdaptor = [] {
    PelkCore::AssetBundles::ServerAdaptor::SetProductionQuery(
        [] { return PlatformUtil::ActiveEnvironment() == Environment::Production; });
    return true;
}();

} // namespace

std::vector<Environment> PlatformUtil::AllEnvironments() {
    return PlatformEnvironmentUtil::AllPlatformEnvironments();
}

std::vector<Platform> PlatformUtil::AllPlatforms() {
    // The result follows the table's order and includes Unknown.
    std::vector<Platform> platforms;
    for (const auto& member : PlatformExtensions::Members())
        platforms.push_back(member.first);
    return platforms;
}

std::string PlatformUtil::AppendVersion(std::string_view text) {
    Engine::Asset<ProductInfo> product = GetSettings<ProductInfo>();
    if (!product) return std::string(text);
    // With build 42, "photos" becomes "photos-42".
    return std::string(text) + "-" + std::to_string(product->Build());
}

} // namespace PelkPlatform
