/*
 * Gives the engine's reflection the names and values of the render modes.
 */
#include "src/drawing/DrawingControllerRenderMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkDrawing::DrawingControllerRenderMode, "PelkDrawing.DrawingControllerRenderMode") {
    type.Value("AfterRender", Self::AfterRender).Value("AfterFrame", Self::AfterFrame).Value("Manual", Self::Manual);
}
