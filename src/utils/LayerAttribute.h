#pragma once

#include "engine/data/FieldAttribute.h"

namespace PelkUtils {

// Shows an int field as a layer picker.
class LayerAttribute : public Engine::FieldAttribute {
public:
    int Layer = 0;
};

} // namespace PelkUtils
