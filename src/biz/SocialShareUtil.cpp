/*
 * Owns the share platform in a file-level pointer, made on first use and dropped by the registered
 * static reset.
 */
#include "src/biz/SocialShareUtil.h"

#include "src/biz/SocialShareAndroidPlatform.h"

#include "engine/core/StaticResets.h"

namespace PelkBiz {

namespace {

std::unique_ptr<ISocialSharePlatform> s_Platform;

void ResetPlatform() {
    s_Platform.reset();
}

ENGINE_STATIC_RESET(ResetPlatform);

} // namespace

ISocialSharePlatform& SocialShareUtil::Platform() {
    if (!s_Platform) s_Platform = std::make_unique<SocialShareAndroidPlatform>();
    return *s_Platform;
}

// Destroys the platform held before, so a reference from Platform() must not outlive this call.
void SocialShareUtil::SetPlatform(std::unique_ptr<ISocialSharePlatform> platform) {
    s_Platform = std::move(platform);
}

} // namespace PelkBiz
