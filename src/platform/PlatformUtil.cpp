#include "src/platform/PlatformUtil.h"

#include "src/platform/PlatformEnvironmentUtil.h"
#include "src/platform/PlatformExtensions.h"
#include "src/platform/ProductInfo.h"

namespace PelkPlatform {

std::vector<Environment> PlatformUtil::AllEnvironments() {
    return PlatformEnvironmentUtil::AllPlatformEnvironments();
}

std::vector<Platform> PlatformUtil::AllPlatforms() {
    std::vector<Platform> platforms;
    for (const auto& member : PlatformExtensions::Members())
        platforms.push_back(member.first);
    return platforms;
}

std::string PlatformUtil::AppendVersion(std::string_view text) {
    Engine::Asset<ProductInfo> product = GetSettings<ProductInfo>();
    if (!product) return std::string(text);
    return std::string(text) + "-" + std::to_string(product->Build());
}

} // namespace PelkPlatform
