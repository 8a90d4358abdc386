#pragma once

#include "engine/data/FieldAttribute.h"

namespace PelkPlatform {

// Tells the editor to draw an SDK level field; no data.
class AndroidProductInfoSdkAttribute : public Engine::FieldAttribute {};

} // namespace PelkPlatform
