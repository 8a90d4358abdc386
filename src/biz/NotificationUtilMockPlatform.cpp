/*
 * Writes a log line in place of a real authorisation request.
 */
#include "src/biz/NotificationUtilMockPlatform.h"

#include "engine/core/Log.h"

namespace PelkBiz {

void NotificationUtilMockPlatform::RequestAuthorizationWithOptions() {
    Engine::Log::Info("Request Authorization With Options - Mock Platform");
}

} // namespace PelkBiz
