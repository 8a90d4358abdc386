/*
 * Registers the arrow type with the button as its base.
 */
#include "src/game/terrain/RunwayArrow.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::RunwayArrow, "Aerivo.Terrain.RunwayArrow") {
    type.Base<Aerivo::UI::Button>();
}
