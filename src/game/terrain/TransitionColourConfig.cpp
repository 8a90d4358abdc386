/*
 * Registers the three strip colours, so a transition's colour settings are reflected field by
 * field.
 */
#include "src/game/terrain/TransitionColourConfig.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::TransitionColourConfig, "Aerivo.Terrain.TransitionColourConfig") {
    type.Field("ColourBelow", &Self::ColourBelow)
        .Field("ColourAbove", &Self::ColourAbove)
        .Field("ColourCentral", &Self::ColourCentral);
}
