#pragma once

#include "src/game/flying/ITravelSpawnable.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

#include <memory>
#include <vector>

namespace Engine {
class Camera;
}

namespace PelkUtils {
class CoroutineHelper;
}

namespace Aerivo::Terrain {
class WorldController;
}

namespace Aerivo::Flying {

class CameraController;
class PlaneController;
class TravelSpawnConfig;
class TravelSpawnConfigInstance;
class TravelSpawnFilter;
class TravelSpawnSet;
class TravelSpawnZone;

// Puts a stream of objects just outside the view along the flight. At an interval, while the plane flies and is
// steered, it draws what comes next from its root set, keeps it off everything already put out and out of the
// no-spawn zones, creates it (loading its template first when named by reference) on the nearest tile and keeps it
// in a list, from which far objects are removed. Objects other code creates along the flight join the same list.
// It keeps no world positions of its own: every registered box follows its object, so a world shift needs no step.
class TravelSpawnController : public Engine::Behaviour {
public:
    // One object put out or registered.
    struct SpawnedItemInfo {
        Engine::Ref<Engine::Transform> Transform;
        TravelSpawnConfig* SpawnConfig = nullptr;
        std::vector<Engine::Ref<ITravelSpawnable>> TravelSpawnables;
        // Centre in the local space of Transform, half-extents in world units.
        Engine::Bounds m_Bounds;

        // The box with its centre in world space through the current transform (unconverted once it is gone).
        Engine::Bounds Bounds() const;
        void SetBounds(const Engine::Bounds& bounds);
    };
    using ItemList = std::vector<SpawnedItemInfo>;

    static constexpr const char* SpawnRoutineKey = "Spawn";

    TravelSpawnController();
    ~TravelSpawnController() override;

    static TravelSpawnController* Current();
    static void MakeCurrent(TravelSpawnController* controller);
    static void ResignCurrent(TravelSpawnController* controller);

    // The plane's altitude, or -100 without a plane.
    virtual float Altitude();
    virtual Engine::Camera* Camera();
    virtual Flying::CameraController* CameraController();
    virtual bool ShowDebug() const { return m_ShowDebug; }
    virtual float DestroyDistance() const { return m_DestroyDistance; }
    virtual float MinSpawnCheckInterval() const { return m_MinSpawnCheckInterval; }
    virtual Engine::Vector2 OverlapCheckBoundsIncrease() const { return m_OverlapCheckBoundsIncrease; }
    virtual float OverlapCheckBoundsScale() const { return m_OverlapCheckBoundsScale; }
    virtual Flying::TravelSpawnSet* TravelSpawnSet() const { return m_TravelSpawnSet.get(); }
    virtual PlaneController* Plane();
    virtual Engine::Transform* Transform();
    virtual Terrain::WorldController* World();
    // The editor's defaults.
    virtual void Reset();

    void SetTravelSpawnSet(Engine::Asset<Flying::TravelSpawnSet> set) { m_TravelSpawnSet = std::move(set); }
    void SetMinSpawnCheckInterval(float seconds) { m_MinSpawnCheckInterval = seconds; }
    void SetDestroyDistance(float distance) { m_DestroyDistance = distance; }
    void SetOverlapCheckBoundsScale(float scale) { m_OverlapCheckBoundsScale = scale; }
    void SetOverlapCheckBoundsIncrease(const Engine::Vector2& increase) { m_OverlapCheckBoundsIncrease = increase; }
    void SetShowDebug(bool show) { m_ShowDebug = show; }

    // Game clock seconds of the last spawn check or completed spawn; 0 until the first.
    float LastSpawnCheckTime = 0.0f;
    std::shared_ptr<TravelSpawnConfigInstance> CurrentSpawnConfigInstance;
    float TimeSinceLastSpawnCheck() const;
    // The live list (made when the component wakes).
    const std::shared_ptr<ItemList>& SpawnedItems() const { return m_SpawnedItems; }
    const std::vector<Engine::Ref<TravelSpawnZone>>& Zones() const { return m_Zones; }

    // Registers an object with one spawnable (none: with no spawnables).
    void RegisterSpawn(TravelSpawnConfig* config, Engine::Transform* transform, ITravelSpawnable* spawnable);
    // Its box: the config's size, the centre taken in the object's local space. A config must be given.
    void RegisterSpawn(TravelSpawnConfig* config, Engine::Transform* transform,
                       const std::vector<ITravelSpawnable*>& spawnables);
    void RegisterZone(TravelSpawnZone* zone);
    void DeregisterZone(TravelSpawnZone* zone);
    // The world's nearest tile to x; none without a world or a tile.
    static Engine::Transform* GetNearestTile(float x);
    // A trip starts for the root set.
    void Restart();
    // Development: every entry of the root set spawned at once, regardless of the interval and of each other.
    void DebugSpawnAll();

    // Removes the items whose objects are gone, and destroys and removes those that may be culled.
    void RemoveDistantSpawns();
    void DoSpawnCheck();
    // Whether the entry's box at its spawn position would meet a grown box of an existing spawn, or a zone.
    bool OverlapsExistingSpawns(TravelSpawnConfig* config, const TravelSpawnFilter& filter);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(TravelSpawnController);

    PelkUtils::CoroutineHelper& Coroutines();
    Engine::Routine Spawn(TravelSpawnConfig* config, std::shared_ptr<TravelSpawnConfigInstance> instance,
                          TravelSpawnFilter filter);

    Engine::Asset<Flying::TravelSpawnSet> m_TravelSpawnSet;
    float m_MinSpawnCheckInterval = 2.0f;
    float m_DestroyDistance = 100.0f;
    float m_OverlapCheckBoundsScale = 1.0f;
    Engine::Vector2 m_OverlapCheckBoundsIncrease{15.0f, 5.0f};
    bool m_ShowDebug = false;

    std::unique_ptr<PelkUtils::CoroutineHelper> m_CoroutineHelper;
    Engine::Ref<Engine::Transform> m_Transform;
    std::shared_ptr<ItemList> m_SpawnedItems;
    std::vector<Engine::Ref<TravelSpawnZone>> m_Zones;
};

} // namespace Aerivo::Flying
