/*
 * Registers the settings asset with its object list as its one field.
 */
#include "src/game/utility/DeResourcifier.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Utility::DeResourcifier, "Aerivo.Utility.DeResourcifier") {
    type.Base<Engine::SettingsAsset>().Field("m_SourceObjects", &Self::m_SourceObjects);
}
