/*
 * Owns the one platform object behind the static forwarding calls. It is created on demand, and
 * replacing or resetting it destroys the old one, so a reference from Platform() should not be
 * kept.
 */
#include "src/biz/NotificationUtil.h"

#include "src/biz/NotificationUtilMockPlatform.h"

#include "engine/core/StaticResets.h"

namespace PelkBiz {

namespace {

std::unique_ptr<INotificationUtilPlatform> s_Platform;

void ResetPlatform() {
    s_Platform.reset();
}

ENGINE_STATIC_RESET(ResetPlatform);

} // namespace

INotificationUtilPlatform& NotificationUtil::Platform() {
    if (!s_Platform) s_Platform = std::make_unique<NotificationUtilMockPlatform>();
    return *s_Platform;
}

void NotificationUtil::SetPlatform(std::unique_ptr<INotificationUtilPlatform> platform) {
    s_Platform = std::move(platform);
}

} // namespace PelkBiz
