#pragma once

#include "src/game/flying/FlyingSceneState.h"
#include "src/game/flying/IShiftable.h"
#include "src/touch/ISingleTouchObserver.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventConnection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Object;
class Transform;
} // namespace Engine

namespace Aerivo::Flying {
class CameraController;
class PlaneController;
} // namespace Aerivo::Flying

namespace Aerivo::Terrain {

class Airport;
class AirportSettings;
class Runway;
class RunwayArrow;
class WorldController;

// Lays runway along the ground wherever the plane needs it, takes it away again far behind or out of view, and
// places the airport at the start of the game and ahead of a plane that has landed. It also lands the plane on a
// touch below it, or on a press of the landing arrow, while the plane flies low over the runway. There is one, in
// the flying scene, reached through Current while it is enabled.
class RunwayController : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver, public Flying::IShiftable {
public:
    enum class Side : int32_t { Left = 0, Right = 1 };

    static RunwayController* Current();

    virtual Terrain::Airport* Airport();
    // The airport's world x and y; (1000, 0) without one.
    virtual Engine::Vector2 AiportPosition();
    virtual const Engine::Asset<Engine::GameObject>& ArrowPrefab() const { return m_ArrowPrefab; }
    virtual void SetArrowPrefab(Engine::Asset<Engine::GameObject> prefab) { m_ArrowPrefab = std::move(prefab); }
    virtual Flying::CameraController* CameraController();
    virtual const Engine::Asset<AirportSettings>& DefaultAirportSettings() const { return m_DefaultAirportSettings; }
    virtual void SetDefaultAirportSettings(Engine::Asset<AirportSettings> settings) {
        m_DefaultAirportSettings = std::move(settings);
    }
    virtual bool HasAirport();
    virtual bool HasActiveRunway() const { return !m_SpawnedRunways.empty(); }
    // The opening spawn has finished.
    virtual bool IsReady() const { return m_HasCompletedStartupSpawn; }
    // The altitude below which a runway is laid and the plane may land: the plane's flight floor + 1.25; 0 without
    // a plane.
    virtual float MinSpawnAltitude();
    virtual float MinTimeBelowSpawnAltitude() const { return m_MinTimeBelowSpawnAltitude; }
    virtual void SetMinTimeBelowSpawnAltitude(float seconds) { m_MinTimeBelowSpawnAltitude = seconds; }
    virtual float MinTimeOverRunway() const { return m_MinTimeOverRunway; }
    virtual void SetMinTimeOverRunway(float seconds) { m_MinTimeOverRunway = seconds; }
    virtual Flying::PlaneController* Plane();
    virtual Engine::Transform* Transform();
    virtual WorldController* World();

    // Claims the touch, and lands the plane, when the plane flies low over the runway and the finger is below it.
    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch& touch) override;
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch& touch) override;

    // Moves the pieces and the airport, not the controller itself.
    void Shift(Engine::Vector2 delta) override;
    void PreShift() override;
    void PostShift() override;

    // The authoring defaults.
    virtual void Reset();

    // Strictly between the left end of the leftmost piece and the right end of the rightmost (only x is read).
    bool IsOverRunway(const Engine::Vector3& position);
    // The pieces in the order they were laid.
    std::vector<Runway*> SpawnedRunways() const;
    // (smallest left end, largest right end) over the pieces; (+infinity, -infinity) without any.
    Engine::Vector2 SpawnedRange() const;
    // (0, the world's ground level or 0, the controller's z): where pieces and the airport stand.
    Engine::Vector3 BasePosition();
    // The camera controller's view at the runways' depth, one deep.
    Engine::Bounds CameraBounds();
    // Seconds the flying plane has been below MinSpawnAltitude, and low over the runway.
    float BelowSpawnAltitudeAccumulator() const { return m_BelowSpawnAltitudeAccumulator; }
    float PlaneOverRunwayAccumulator() const { return m_PlaneOverRunwayAccumulator; }
    // The landing arrow, once it has been needed.
    RunwayArrow* Arrow() const { return m_Arrow.Get(); }

    // One more piece on the side (at the edge of the view when there is none), until the runway's end lies 10
    // beyond that edge of the view.
    void SpawnRunway(Side side);
    // An airport just outside the view on the side, unless one exists.
    void SpawnAirport(Side side);
    // The settings of the biome under x, else the default.
    AirportSettings* AirportSettingsAt(float x);
    // The side a plane with this right vector faces: left only when its x is below 0.
    static Side SideFacing(const Engine::Vector3& right) { return right.x < 0 ? Side::Left : Side::Right; }
    // Whether a mesh renderer of the object or its children lies in the view of an enabled camera now (touching
    // its edge counts).
    static bool IsInView(const Engine::GameObject* object);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ENGINE_TYPE_ACCESS(RunwayController);

    Engine::Routine OpeningSpawn();
    Runway* SpawnRunwayPiece(const Engine::Vector3& end, Side side, bool slide);
    void SpawnAirportAt(const Engine::Vector3& end, Side side);
    Side FacingSide();
    bool IsRunwayVisible();
    void RemoveDistantRunways();
    void UpdateRunwaySpawns();
    void UpdateRunwayArrow();
    void UpdateAirportSpawn();
    void ShowArrow();
    void HideArrow();
    void OnTouchArrow(Engine::Object* reference);
    void OnSceneStateDidChange(Flying::FlyingSceneState oldState, Flying::FlyingSceneState newState);
    // Logs the message once for each key.
    void ErrorOnce(const std::string& key, const std::string& message);

    Engine::Asset<AirportSettings> m_DefaultAirportSettings;
    float m_MinTimeBelowSpawnAltitude = 2.0f;
    float m_MinTimeOverRunway = 0.0f;
    Engine::Asset<Engine::GameObject> m_ArrowPrefab;

    std::vector<Engine::Ref<Runway>> m_SpawnedRunways;
    Engine::Ref<Terrain::Airport> m_SpawnedAirport;
    Engine::Ref<RunwayArrow> m_Arrow;
    float m_BelowSpawnAltitudeAccumulator = 0.0f;
    float m_PlaneOverRunwayAccumulator = 0.0f;
    bool m_HasCompletedStartupSpawn = false;
    bool m_HasPlaneClearedRunwayAfterTakeoff = false;
    bool m_CanDestroyAirportWhenInvisible = false;
    Engine::Vector2 m_PreShiftPosition;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::EventConnection m_SceneStateConnection;
    std::set<std::string> m_ReportedErrors;
};

} // namespace Aerivo::Terrain
