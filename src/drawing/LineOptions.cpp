#include "src/drawing/LineOptions.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkDrawing::LineOptions, "PelkDrawing.LineOptions") {
    type.Field("Overdraw", &Self::Overdraw, 0.01f)
        .Field("VelocityMax", &Self::VelocityMax, 150.0f)
        .Field("VelocityMin", &Self::VelocityMin, 10.0f)
        .Field("VelocitySmoothing", &Self::VelocitySmoothing, 0.2f)
        .Field("WeightMax", &Self::WeightMax, 0.2f)
        .Field("WeightMin", &Self::WeightMin, 0.1f);
}
