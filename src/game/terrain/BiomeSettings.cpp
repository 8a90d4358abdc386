/*
 * Loads the biome settings asset on demand, finds entries in its list by biome and offers commands
 * that edit the list. The loaded asset sits in a static that the engine's static reset clears.
 * Filling in missing entries relies on the same linear lookup as other callers, so Reset only has
 * to empty the list and fill it again.
 */
#include "src/game/terrain/BiomeSettings.h"

#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/AerivoResources.h"
#include "src/game/terrain/AirportSettings.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/render/Mesh.h"

#include <cmath>
#include <string>

ENGINE_TYPE(Aerivo::Terrain::BiomeSettings, "Aerivo.Terrain.BiomeSettings") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_HorizonColour", &Self::m_HorizonColour)
        .Field("m_Biomes", &Self::m_Biomes)
        .Method("AddMissingBiomes", &Self::AddMissingBiomes)
        .Method("UpdateHorizonColour", &Self::UpdateHorizonColour)
        .Method("Reset", &Self::Reset);
}

namespace Aerivo::Terrain {

namespace {

// Held for the rest of the app's life once loaded; every new engine starts without.
Engine::Asset<BiomeSettings> s_Instance;
void ResetInstance() {
    s_Instance = nullptr;
}
ENGINE_STATIC_RESET(ResetInstance);

// Holds each BiomeType value, Unknown too. AddMissingBiomes appends in this order, so a new
// enumerator needs an entry here to get a config.
constexpr BiomeType AllBiomes[] = {BiomeType::Unknown, BiomeType::Forest, BiomeType::Ocean,    BiomeType::Beach,
                                   BiomeType::City,    BiomeType::Hills,  BiomeType::Mountain, BiomeType::Arctic};

} // namespace

std::string BiomeSettings::AssetPath() {
    return Engine::Format("Assets/Resources/{0}.asset", DefaultAssetName);
}

BiomeSettings* BiomeSettings::Instance() {
    if (s_Instance) return s_Instance.get();
    // Looks up "BiomeSettings.settings"; without a reference the load is skipped and the null
    // instance leads to the error below.
    const auto reference = AerivoResources::GetResourceReference(std::string(DefaultAssetName) + ".settings");
    if (reference) {
        const auto request = PelkCore::Resources::ResourceReferenceLoader::Load<BiomeSettings>(reference.get());
        s_Instance = request->AssetAs<BiomeSettings>();
    }
    if (!s_Instance) Engine::Log::ErrorFormat("Failed to load '{0}' from Resources", DefaultAssetName);
    return s_Instance.get();
}

// The pointer reaches into m_Biomes, so adding or clearing entries can invalidate it.
BiomeConfig* BiomeSettings::Get(BiomeType biomeType) {
    for (BiomeConfig& config : m_Biomes)
        if (config.BiomeType == biomeType) return &config;
    return nullptr;
}

void BiomeSettings::AddMissingBiomes() {
    for (BiomeType biome : AllBiomes) {
        if (Get(biome)) continue;
        BiomeConfig config;
        config.BiomeType = biome;
        m_Biomes.push_back(std::move(config));
    }
}

void BiomeSettings::UpdateHorizonColour() {
    for (BiomeConfig& config : m_Biomes) {
        std::vector<Engine::GradientColorKey> keys = config.Gradient.ColorKeys();
        bool moved = false;
        for (Engine::GradientColorKey& key : keys) {
            if (std::fabs(key.time - 0.75f) <= 0.01f) {
                key.time = 0.985f;
                moved = true;
                break;
            }
        }
        // With no key to move, the last key's colour is used at 0.985, or white when the gradient
        // has no colour keys.
        if (!moved) keys.emplace_back(keys.empty() ? Engine::Color(1, 1, 1, 1) : keys.back().color, 0.985f);
        bool atOne = false;
        for (Engine::GradientColorKey& key : keys) {
            if (key.time == 1.0f) {
                key.color = m_HorizonColour;
                atOne = true;
            }
        }
        if (!atOne) keys.emplace_back(m_HorizonColour, 1.0f);
        config.Gradient.SetKeys(std::move(keys), config.Gradient.AlphaKeys());
    }
}

void BiomeSettings::Reset() {
    m_Biomes.clear();
    AddMissingBiomes();
}

} // namespace Aerivo::Terrain
