/*
 * Reports the supported environments from an optional callback, or Production alone when none is
 * set. The callback is shared static state, which the registered reset clears.
 */
#include "src/platform/PlatformEnvironmentUtil.h"

#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"

namespace PelkPlatform {

std::function<std::vector<Environment>()> PlatformEnvironmentUtil::DefineSupportedEnvironments;

namespace {
void ResetEnvironments() {
    PlatformEnvironmentUtil::DefineSupportedEnvironments = nullptr;
}
} // namespace
ENGINE_STATIC_RESET(ResetEnvironments);

std::vector<Environment> PlatformEnvironmentUtil::AllPlatformEnvironments() {
    // A callback's empty list is returned as it is, without the fallback.
    if (DefineSupportedEnvironments) return DefineSupportedEnvironments();
    return {Environment::Production};
}

} // namespace PelkPlatform
