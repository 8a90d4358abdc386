/*
 * Owns the invite platform in a file-level pointer, made on first use and dropped by the
 * registered static reset, after which the next use makes a new one.
 */
#include "src/biz/ShareInviteUrlUtil.h"

#include "src/biz/ShareInviteUrlAndroidPlatform.h"

#include "engine/core/StaticResets.h"

namespace PelkBiz {

namespace {

std::unique_ptr<IShareInviteUrlPlatform> s_Platform;

void ResetPlatform() {
    s_Platform.reset();
}

ENGINE_STATIC_RESET(ResetPlatform);

} // namespace

IShareInviteUrlPlatform& ShareInviteUrlUtil::Platform() {
    if (!s_Platform) s_Platform = std::make_unique<ShareInviteUrlAndroidPlatform>();
    return *s_Platform;
}

// Destroys the platform held before, so a reference from Platform() must not be kept across this
// call.
void ShareInviteUrlUtil::SetPlatform(std::unique_ptr<IShareInviteUrlPlatform> platform) {
    s_Platform = std::move(platform);
}

} // namespace PelkBiz
