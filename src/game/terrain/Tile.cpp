/*
 * Finds and caches a tile's ground curves, tells which biome holds at a world x, and creates the
 * extra objects that belong under the tile. The curve getters search the children only while their
 * cached reference is empty, and the Guess commands use this by emptying the cache and calling the
 * getter again. The biome lookup walks the spans from left to right and stops early, so it relies
 * on Start having put them in order of x.
 */
#include "src/game/terrain/Tile.h"

#include "src/game/terrain/TileCurve.h"
#include "src/game/terrain/TileGeneratedMeshes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cctype>
#include <string>

ENGINE_TYPE(Aerivo::Terrain::Tile::BiomeSpan, "Aerivo.Terrain.Tile.BiomeSpan") {
    type.Field("BiomeType", &Self::BiomeType).Field("Start", &Self::Start);
}

ENGINE_TYPE(Aerivo::Terrain::Tile, "Aerivo.Terrain.Tile") {
    type.Base<Engine::Behaviour>()
        .Field("m_PrimaryCurve", &Self::m_PrimaryCurve)
        .Field("m_SecondaryCurve", &Self::m_SecondaryCurve)
        .Field("m_MeshesAsset", &Self::m_MeshesAsset)
        .Field("m_SpawnPrefabs", &Self::m_SpawnPrefabs)
        .Field("m_BiomeLeft", &Self::m_BiomeLeft)
        .Field("m_BiomeRight", &Self::m_BiomeRight)
        .Field("m_BiomeSpans", &Self::m_BiomeSpans)
        .Method("GuessPrimaryCurve", &Self::GuessPrimaryCurve)
        .Method("GuessSecondaryCurve", &Self::GuessSecondaryCurve);
}

namespace Aerivo::Terrain {

namespace {

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII letters.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

Engine::Transform* Tile::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

// Only the child's name is lowered, so childName must be passed in lower case or it can never
// match.
TileCurve* Tile::FindCurve(const char* childName) const {
    Engine::Transform* transform = GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        Engine::GameObject* child = transform->GetChild(i)->GetGameObject();
        // The named child decides, even when it carries no curve.
        if (Lower(child->Name()) == childName) return child->GetComponent<TileCurve>();
    }
    return nullptr;
}

TileCurve* Tile::PrimaryCurve() {
    if (m_PrimaryCurve) return m_PrimaryCurve.Get();
    m_PrimaryCurve = FindCurve("foreground");
    if (!m_PrimaryCurve) m_PrimaryCurve = GetComponentInChildren<TileCurve>();
    if (!m_PrimaryCurve) Engine::Log::WarningFormat(this, "Failed to find a TileCurve for Tile {0}", Name());
    return m_PrimaryCurve.Get();
}

TileCurve* Tile::SecondaryCurve() {
    if (m_SecondaryCurve) return m_SecondaryCurve.Get();
    m_SecondaryCurve = FindCurve("background");
    // The fallback is stored too, so a later SetPrimaryCurve does not change the secondary curve
    // once it has been resolved this way.
    if (!m_SecondaryCurve) m_SecondaryCurve = PrimaryCurve();
    if (!m_SecondaryCurve)
        Engine::Log::WarningFormat(this, "Failed to find a Secondary TileCurve for Tile {0}", Name());
    return m_SecondaryCurve.Get();
}

void Tile::SetPrimaryCurve(TileCurve* curve) {
    m_PrimaryCurve = curve;
}

void Tile::SetSecondaryCurve(TileCurve* curve) {
    m_SecondaryCurve = curve;
}

void Tile::GuessPrimaryCurve() {
    TileCurve* before = m_PrimaryCurve.Get();
    // With the cache still filled, PrimaryCurve would return it at once and no search would take
    // place.
    m_PrimaryCurve = nullptr;
    if (PrimaryCurve() != before) Engine::Log::Info("Found new curve", this);
}

void Tile::GuessSecondaryCurve() {
    TileCurve* before = m_SecondaryCurve.Get();
    m_SecondaryCurve = nullptr;
    if (SecondaryCurve() != before) Engine::Log::Info("Found new curve", this);
}

Engine::Vector2 Tile::PointAt(float t) {
    if (TileCurve* curve = PrimaryCurve()) return curve->PointAt(t);
    Engine::Log::WarningFormat(this, "Tile {0} can't find Primary Curve", Name());
    return {t, 0.0f};
}

// The comparison is strict: with spans starting at 10 and 30, x = 30 still gives the biome of the
// span at 10, and x = 10 gives m_BiomeLeft.
BiomeType Tile::GetBiomeAt(float x) {
    BiomeType biome = m_BiomeLeft;
    for (const BiomeSpan& span : m_BiomeSpans) {
        // A span without a marker has no place: skipped, as the tile's start drops it.
        Engine::Transform* start = span.Start.Get();
        if (!start) continue;
        if (!(x > start->Position().x)) break;
        biome = span.BiomeType;
    }
    return biome;
}

void Tile::SpawnAdditionalPrefabs() {
    for (const Engine::Asset<Engine::GameObject>& prefab : m_SpawnPrefabs) {
        if (!prefab) continue;
        Engine::GameObject* instance = Engine::Object::Instantiate(prefab.get());
        Engine::Transform* transform = instance->GetTransform();
        // Parenting without keeping the world placement and then resetting the local values puts
        // the instance exactly on the tile's origin, whatever transform the template was saved
        // with.
        transform->SetParent(Transform(), false);
        transform->SetLocalPosition({});
        transform->SetLocalRotation(Engine::Quaternion::Identity());
        transform->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void Tile::Start() {
    if (!Transform()->Parent()) GetGameObject()->SetActive(false);
    // Markerless spans must go before the sort, because its comparison dereferences Start on both
    // sides. The sort is stable, so of two spans at the same x the one listed later stays later
    // and wins in GetBiomeAt.
    std::erase_if(m_BiomeSpans, [](const BiomeSpan& span) { return !span.Start; });
    std::stable_sort(m_BiomeSpans.begin(), m_BiomeSpans.end(), [](const BiomeSpan& a, const BiomeSpan& b) {
        return a.Start->Position().x < b.Start->Position().x;
    });
}

} // namespace Aerivo::Terrain
