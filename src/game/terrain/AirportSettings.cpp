/*
 * Registers both template fields by name for reflection, on top of the settings-asset base.
 */
#include "src/game/terrain/AirportSettings.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::AirportSettings, "Aerivo.Terrain.AirportSettings") {
    type.Base<Engine::SettingsAsset>()
        .Field("RunwayPrefab", &Self::RunwayPrefab)
        .Field("AirportPrefab", &Self::AirportPrefab);
}
