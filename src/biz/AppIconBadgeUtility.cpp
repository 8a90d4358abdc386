/*
 * Defines the badge's static values and callbacks and registers a reset that returns them to their
 * starting state. The initial values and those in ResetBadge have to agree, so a new static needs
 * a line in both places.
 */
#include "src/biz/AppIconBadgeUtility.h"

#include "engine/core/StaticResets.h"

namespace PelkBiz {

int AppIconBadgeUtility::ElapsedDaysSinceBadgeShown = 0;
bool AppIconBadgeUtility::WasBadgeShown = false;
int AppIconBadgeUtility::NumberOfTimesBadgeShown = 0;
std::function<void()> AppIconBadgeUtility::RegisterBadgeNotificationAction;
std::function<void()> AppIconBadgeUtility::DidRegisterForBadgeNotificationAction;

namespace {

void ResetBadge() {
    AppIconBadgeUtility::ElapsedDaysSinceBadgeShown = 0;
    AppIconBadgeUtility::WasBadgeShown = false;
    AppIconBadgeUtility::NumberOfTimesBadgeShown = 0;
    AppIconBadgeUtility::RegisterBadgeNotificationAction = nullptr;
    AppIconBadgeUtility::DidRegisterForBadgeNotificationAction = nullptr;
}

ENGINE_STATIC_RESET(ResetBadge);

} // namespace

} // namespace PelkBiz
