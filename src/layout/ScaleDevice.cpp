/*
 * Registers the device classes with reflection, each under its enumerator's name.
 */
#include "src/layout/ScaleDevice.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLayout::ScaleDevice, "PelkLayout.ScaleDevice") {
    type.Value("Unknown", Self::Unknown).Value("Phone", Self::Phone).Value("Tablet", Self::Tablet);
}
