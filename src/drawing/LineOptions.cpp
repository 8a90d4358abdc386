/*
 * Registers the stroke settings with the reflection system under their field names, so they can be
 * reached by name.
 */
#include "src/drawing/LineOptions.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkDrawing::LineOptions, "PelkDrawing.LineOptions") {
    type.Field("Overdraw", &Self::Overdraw)
        .Field("VelocityMax", &Self::VelocityMax)
        .Field("VelocityMin", &Self::VelocityMin)
        .Field("VelocitySmoothing", &Self::VelocitySmoothing)
        .Field("WeightMax", &Self::WeightMax)
        .Field("WeightMin", &Self::WeightMin);
}
