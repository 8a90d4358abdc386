/*
 * Gives the reflection system a text name for each weight mode; a new mode must be added here too.
 */
#include "src/game/terrain/SpawnableConfigWeightAdjustmentMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::SpawnableConfigWeightAdjustmentMode,
            "Aerivo.Terrain.SpawnableConfigWeightAdjustmentMode") {
    type.Value("None", Self::None).Value("Skip", Self::Skip).Value("AgeLerp", Self::AgeLerp);
}
