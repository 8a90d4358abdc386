/*
 * Gives Google Play its own settings type with unchanged Android behaviour.
 */
#pragma once

#include "src/platform/AndroidProductInfo.h"

namespace PelkPlatform {

class GooglePlayProductInfo : public AndroidProductInfo {};

} // namespace PelkPlatform
