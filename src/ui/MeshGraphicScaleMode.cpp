/*
 * Registers the six scale modes by name, separately from the switch in MeshGraphic::ScaleFor,
 * which needs its own case for each mode.
 */
#include "src/ui/MeshGraphicScaleMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUI::MeshGraphicScaleMode, "PelkUI.MeshGraphicScaleMode") {
    type.Value("None", Self::None)
        .Value("AspectFill", Self::AspectFill)
        .Value("AspectFit", Self::AspectFit)
        .Value("Fill", Self::Fill)
        .Value("FillHorizontal", Self::FillHorizontal)
        .Value("FillVertical", Self::FillVertical);
}
