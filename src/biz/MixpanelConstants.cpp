/*
 * Reads both tokens from BizSettings at each call and keeps no copy here.
 */
#include "src/biz/MixpanelConstants.h"

#include "src/biz/BizSettings.h"

namespace PelkBiz {

std::string MixpanelConstants::TokenDebug() {
    return BizSettings::Instance()->TokenDebug();
}

std::string MixpanelConstants::TokenRelease() {
    return BizSettings::Instance()->TokenRelease();
}

} // namespace PelkBiz
