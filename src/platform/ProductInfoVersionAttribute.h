#pragma once

#include "engine/data/FieldAttribute.h"

namespace PelkPlatform {

// Tells the editor to draw the version field as major.minor; no data.
class ProductInfoVersionAttribute : public Engine::FieldAttribute {};

} // namespace PelkPlatform
