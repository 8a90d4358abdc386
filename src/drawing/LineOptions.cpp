#include "src/drawing/LineOptions.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkDrawing::LineOptions, "PelkDrawing.LineOptions") {
    type.Field("Overdraw", &Self::overdraw, 0.01f)
        .Field("VelocityMax", &Self::velocityMax, 150.0f)
        .Field("VelocityMin", &Self::velocityMin, 10.0f)
        .Field("VelocitySmoothing", &Self::velocitySmoothing, 0.2f)
        .Field("WeightMax", &Self::weightMax, 0.2f)
        .Field("WeightMin", &Self::weightMin, 0.1f);
}
