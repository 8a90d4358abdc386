/*
 * Keeps a strip of runway pieces, one airport and a landing arrow in step with the plane and the
 * camera. A routine started in Start lays the opening strip and airport, and Update does nothing
 * until that routine has set its completion flag. After that, each update first discards pieces,
 * then lays new ones, and only then handles the arrow and the airport, which both test against the
 * resulting strip. The list of pieces is the shared state: its outer ends decide where the next
 * piece joins, whether the plane is over runway and whether the airport stays. Touches and arrow
 * presses use the same test before landing the plane.
 */
#include "src/game/terrain/RunwayController.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/terrain/Airport.h"
#include "src/game/terrain/AirportSettings.h"
#include "src/game/terrain/BiomeSettings.h"
#include "src/game/terrain/Runway.h"
#include "src/game/terrain/RunwayArrow.h"
#include "src/game/terrain/WorldController.h"
#include "src/game/utility/SceneCurrent.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>

// Only the authoring values are registered as fields; the pieces, the airport, the arrow and the
// timers are built up while running.
ENGINE_TYPE(Aerivo::Terrain::RunwayController, "Aerivo.Terrain.RunwayController") {
    type.Base<Engine::Behaviour>()
        .Field("m_DefaultAirportSettings", &Self::m_DefaultAirportSettings)
        .Field("m_MinTimeBelowSpawnAltitude", &Self::m_MinTimeBelowSpawnAltitude)
        .Field("m_MinTimeOverRunway", &Self::m_MinTimeOverRunway)
        .Field("m_ArrowPrefab", &Self::m_ArrowPrefab)
        .Method("Reset", &Self::Reset);
}

namespace Aerivo::Terrain {

namespace {

using Current_ = Utility::SceneCurrent<RunwayController>;
using Flying::PlaneControllerState;

constexpr int TouchPriority = 75;
// Pieces are laid until the runway's end lies this far beyond the edge of the view.
constexpr float SpawnBeyondView = 10.0f;
// Pieces farther than this from the plane go.
constexpr float DespawnDistance = 50.0f;
// Above the flight floor, the height below which runway is laid and the plane may land.
constexpr float SpawnAltitudeAboveFloor = 1.25f;
// The opening airport's left end, left of where the first two pieces meet.
constexpr float OpeningAirportOffset = -3.0f;

// Puts a piece or the airport under the controller, unscaled and unturned, with its right end (left side) or its left
// end (right side) at the end position.
template <class T>
void PlaceAtEnd(T* placed, Engine::Transform* parent, const Engine::Vector3& end, RunwayController::Side side) {
    Engine::Transform* transform = placed->Transform();
    transform->SetParent(parent, false);
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetRotation(Engine::Quaternion::Identity());
    // The whole end position goes in first because it sets y and z; the calls below then correct x
    // alone. For an end at x 10 and a piece of SizeX (-4, 4), the right side gives position 14 and
    // covers 10 to 18, the left side gives 6 and covers 2 to 10.
    transform->SetPosition(end);
    if (side == RunwayController::Side::Left)
        placed->SetMaxX(end.x);
    else
        placed->SetMinX(end.x);
}

Engine::Vector3 Position3(Flying::PlaneController* plane) {
    return plane->Transform()->Position();
}

} // namespace

RunwayController* RunwayController::Current() {
    return Current_::Get();
}

// --- derived values -----------------------------------------------------------------------------------------------

Flying::PlaneController* RunwayController::Plane() {
    return Flying::PlaneController::Current();
}

WorldController* RunwayController::World() {
    return WorldController::Current();
}

Flying::CameraController* RunwayController::CameraController() {
    return Flying::CameraController::Current();
}

Engine::Transform* RunwayController::Transform() {
    // Looked up on first use and kept; the lookup is repeated if the reference is empty.
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Terrain::Airport* RunwayController::Airport() {
    return m_SpawnedAirport.Get();
}

bool RunwayController::HasAirport() {
    return m_SpawnedAirport.Get() != nullptr;
}

Engine::Vector2 RunwayController::AiportPosition() {
    Terrain::Airport* airport = Airport();
    if (!airport) return {1000.0f, 0.0f};
    const Engine::Vector3 position = airport->Transform()->Position();
    return {position.x, position.y};
}

float RunwayController::MinSpawnAltitude() {
    Flying::PlaneController* plane = Plane();
    return plane ? plane->FlightFloor() + SpawnAltitudeAboveFloor : 0.0f;
}

Engine::Vector3 RunwayController::BasePosition() {
    WorldController* world = World();
    return {0.0f, world ? world->GroundLevel() : 0.0f, Transform()->Position().z};
}

Engine::Bounds RunwayController::CameraBounds() {
    Flying::CameraController* camera = CameraController();
    const float z = BasePosition().z;
    // Without a camera controller the view shrinks to a box of no width at x 0, so both of its
    // edges lie at 0.
    Engine::Bounds bounds = camera ? camera->BoundsAtZ(z) : Engine::Bounds(Engine::Vector3(0, 0, z), Engine::Vector3());
    bounds.extents.z = 0.5f;
    return bounds;
}

std::vector<Runway*> RunwayController::SpawnedRunways() const {
    std::vector<Runway*> runways;
    // References whose piece is gone are skipped, so the result can be shorter than the stored
    // list, and even empty while the list is not.
    for (const Engine::Ref<Runway>& runway : m_SpawnedRunways)
        if (Runway* piece = runway.Get()) runways.push_back(piece);
    return runways;
}

Engine::Vector2 RunwayController::SpawnedRange() const {
    // The inverted infinities make the first piece replace both ends. If there is none, no x lies
    // between them, so range tests fail as they should.
    Engine::Vector2 range(Engine::Mathf::Infinity, -Engine::Mathf::Infinity);
    for (Runway* runway : SpawnedRunways()) {
        range.x = std::min(range.x, runway->MinX());
        range.y = std::max(range.y, runway->MaxX());
    }
    return range;
}

bool RunwayController::IsOverRunway(const Engine::Vector3& position) {
    if (m_SpawnedRunways.empty()) return false;
    const Engine::Vector2 range = SpawnedRange();
    return range.x < position.x && position.x < range.y;
}

RunwayController::Side RunwayController::FacingSide() {
    Flying::PlaneController* plane = Plane();
    // Without a plane the right side is taken.
    return plane ? SideFacing(plane->Transform()->Right()) : Side::Right;
}

bool RunwayController::IsInView(const Engine::GameObject* object) {
    const std::vector<Engine::Camera*> cameras = Engine::Camera::AllCameras();
    for (const Engine::MeshRenderer* renderer : object->GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        // The culling mask holds one bit per layer, so layer 3 becomes 8; a renderer on a layer
        // that the camera does not draw does not count as seen by it.
        const uint32_t layer = 1u << renderer->GetGameObject()->Layer();
        for (const Engine::Camera* camera : cameras) {
            if ((camera->CullingMask() & layer) &&
                Engine::GeometryUtility::TestPlanesAABB(Engine::GeometryUtility::CalculateFrustumPlanes(*camera),
                                                        renderer->GetBounds()))
                return true;
        }
    }
    return false;
}

AirportSettings* RunwayController::AirportSettingsAt(float x) {
    // The default stands whenever a step of the lookup fails: no world, no biome settings, no
    // entry for the biome, or an entry without airport settings. The default may itself be unset,
    // so callers must check for null.
    AirportSettings* settings = m_DefaultAirportSettings.get();
    WorldController* world = World();
    if (!world) return settings;
    BiomeSettings* biomes = BiomeSettings::Instance();
    if (!biomes) return settings;
    const BiomeConfig* config = biomes->Get(world->GetBiomeAt(x));
    if (config && config->AirportSettings) settings = config->AirportSettings.get();
    return settings;
}

// --- spawning -----------------------------------------------------------------------------------------------------

void RunwayController::ErrorOnce(const std::string& key, const std::string& message) {
    // The insertion succeeds only the first time a key is seen, which keeps a failure that recurs
    // every frame from filling the log.
    if (m_ReportedErrors.insert(key).second) Engine::Log::Error(message, this);
}

Runway* RunwayController::SpawnRunwayPiece(const Engine::Vector3& end, Side side, bool slide) {
    // The settings are picked at the joint, so a piece that reaches across a biome border takes
    // its template from the biome where it begins.
    AirportSettings* settings = AirportSettingsAt(end.x);
    if (!settings || !settings->RunwayPrefab) {
        ErrorOnce("runway settings", "RunwayController: no airport settings with a runway template; no runway is laid");
        return nullptr;
    }
    const Engine::GameObject* prefab = settings->RunwayPrefab.get();
    Engine::GameObject* instance = Engine::Object::Instantiate(prefab);
    Runway* runway = instance->GetComponent<Runway>();
    // A template without a Runway gets one here, but its size must still pass the length check
    // below.
    if (!runway) runway = instance->AddComponent<Runway>();
    const Engine::Vector2 size = runway->SizeX();
    // A piece without length never widens the runway: extending would add one every frame without end.
    if (!(size.y > size.x)) {
        Engine::Object::Destroy(instance);
        ErrorOnce("runway " + prefab->Name(),
                  Engine::Format("RunwayController: the runway template '{0}' has no length (its Runway's m_SizeX is "
                                 "({1}, {2})); its pieces are not laid",
                                 prefab->Name(), size.x, size.y));
        return nullptr;
    }
    // Placing must come before sliding, because the slide takes the position it finds as its
    // resting place.
    PlaceAtEnd(runway, Transform(), end, side);
    if (slide) runway->SlideUp();
    m_SpawnedRunways.emplace_back(runway);
    return runway;
}

// Adds at most one extending piece per call, plus a first one if there was none; longer gaps are
// filled over successive frames.
void RunwayController::SpawnRunway(Side side) {
    const Engine::Vector3 b = BasePosition();
    const Engine::Bounds c = CameraBounds();
    const float minX = c.Min().x;
    const float maxX = c.Max().x;
    // The first piece starts at the view's edge and reaches outward, so it needs no slide.
    // Returning on failure matters: the range of an empty strip is infinite and would ask for a
    // piece at infinity.
    if (SpawnedRunways().empty() && !SpawnRunwayPiece({side == Side::Left ? minX : maxX, b.y, b.z}, side, false))
        return;
    const Engine::Vector2 r = SpawnedRange();
    if (side == Side::Left) {
        // The last argument slides the piece up only if the joint is inside the view, where its
        // sudden appearance would show.
        if (r.x > minX - SpawnBeyondView) SpawnRunwayPiece({r.x, b.y, b.z}, Side::Left, r.x > minX);
    } else {
        // With the view's right edge at 8, pieces are added while the strip ends before 18. An end
        // at 12 gets a piece without a slide, an end at 6 gets one that rises.
        if (r.y < maxX + SpawnBeyondView) SpawnRunwayPiece({r.y, b.y, b.z}, Side::Right, r.y < maxX);
    }
}

void RunwayController::SpawnAirport(Side side) {
    if (HasAirport()) return;
    const Engine::Vector3 b = BasePosition();
    const Engine::Bounds c = CameraBounds();
    // The airport's near end is put on the view's edge, so its body extends away from the view.
    SpawnAirportAt({side == Side::Left ? c.Min().x : c.Max().x, b.y, b.z}, side);
}

// Does not look for an existing airport; SpawnAirport does that, and the opening routine calls
// this directly for the first one.
void RunwayController::SpawnAirportAt(const Engine::Vector3& end, Side side) {
    AirportSettings* settings = AirportSettingsAt(end.x);
    if (!settings || !settings->AirportPrefab) {
        ErrorOnce("airport settings",
                  "RunwayController: no airport settings with an airport template; no airport is placed");
        return;
    }
    const Engine::GameObject* prefab = settings->AirportPrefab.get();
    Engine::GameObject* instance = Engine::Object::Instantiate(prefab);
    Terrain::Airport* airport = instance->GetComponent<Terrain::Airport>();
    // Unlike a runway piece, an airport is not given its missing component: the instance is
    // destroyed again and the reference stays as it was.
    if (!airport) {
        Engine::Object::Destroy(instance);
        ErrorOnce("airport " + prefab->Name(),
                  Engine::Format("RunwayController: the airport template '{0}' has no Airport; no airport is placed",
                                 prefab->Name()));
        return;
    }
    PlaceAtEnd(airport, Transform(), end, side);
    m_SpawnedAirport = airport;
}

// --- life cycle ---------------------------------------------------------------------------------------------------

void RunwayController::Reset() {
    // A fresh controller supplies the numbers, so the defaults are written only once, in the field
    // initialisers.
    const RunwayController initial;
    m_DefaultAirportSettings = nullptr;
    m_MinTimeBelowSpawnAltitude = initial.m_MinTimeBelowSpawnAltitude;
    m_MinTimeOverRunway = initial.m_MinTimeOverRunway;
    m_ArrowPrefab = nullptr;
}

void RunwayController::Awake() {
    m_SpawnedRunways.clear();
}

void RunwayController::OnEnable() {
    Current_::Enable(this);
    // Outside play the controller still becomes the current one, but takes no touches.
    if (!Engine::Application::IsPlaying()) return;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->Add(this, TouchPriority, true);
}

void RunwayController::OnDisable() {
    Current_::Disable(this);
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing()) dispatcher->Remove(this);
}

void RunwayController::Start() {
    StartRoutine(OpeningSpawn(), "OpeningSpawn");
}

void RunwayController::OnDestroy() {
    if (Flying::FlyingSceneController::Current()) m_SceneStateConnection.Disconnect();
}

Engine::Routine RunwayController::OpeningSpawn() {
    const Engine::Vector3 p = BasePosition();
    // Laying waits for a known biome, since that chooses the templates. World is asked again on
    // each pass because it may appear only later.
    while (!World() || World()->GetBiomeAt(p.x) == BiomeType::Unknown)
        co_await Engine::NextFrame();
    // The scene controller is needed for the state event below, which decides when the airport may
    // go.
    while (!Flying::FlyingSceneController::Current())
        co_await Engine::NextFrame();
    m_SceneStateConnection = Flying::FlyingSceneController::Current()->OnSceneStateDidChange().Add(
        this, &RunwayController::OnSceneStateDidChange);
    // Two pieces meet at the base position: with SizeX (-4, 4) and x 0 they cover 0 to 8 and -8 to
    // 0. The following calls extend each side by up to one piece if the view asks for it.
    SpawnRunwayPiece(p, Side::Right, false);
    SpawnRunwayPiece(p, Side::Left, false);
    SpawnRunway(Side::Right);
    SpawnRunway(Side::Left);
    SpawnAirportAt(p + Engine::Vector3(OpeningAirportOffset, 0, 0), Side::Right);
    // Set last, since Update may otherwise discard or extend a strip that is still being laid.
    m_HasCompletedStartupSpawn = true;
}

void RunwayController::OnSceneStateDidChange(Flying::FlyingSceneState oldState, Flying::FlyingSceneState newState) {
    (void)oldState;
    // Recomputed on every change, so leaving the flying state protects an airport outside the view
    // again.
    m_CanDestroyAirportWhenInvisible = newState == Flying::FlyingSceneState::Flying;
}

// --- per frame ----------------------------------------------------------------------------------------------------

void RunwayController::Update() {
    // The steps below use the plane and the camera controller without checking them, and rely on
    // this line.
    if (!Plane() || !World() || !CameraController() || !m_HasCompletedStartupSpawn) return;
    // Once nothing of the strip or the airport can be seen, the strip is dropped whole, so the
    // next one can start at the view's edge instead of growing from a distant end.
    if (!m_SpawnedRunways.empty() && !IsRunwayVisible()) {
        for (Runway* runway : SpawnedRunways())
            Engine::Object::Destroy(runway->GetGameObject());
        // Emptied at once, so that the steps below already see a controller without runway.
        m_SpawnedRunways.clear();
    }
    RemoveDistantRunways();
    UpdateRunwaySpawns();
    UpdateRunwayArrow();
    UpdateAirportSpawn();
}

bool RunwayController::IsRunwayVisible() {
    const Engine::Vector2 r = SpawnedRange();
    const Engine::Bounds c = CameraBounds();
    // A cheap test on the ends spares the renderer checks. It also covers a list holding only dead
    // references: the range is then infinite, the result is false, and Update clears the list.
    if (r.x > c.Max().x || r.y < c.Min().x) return false;
    for (Runway* runway : SpawnedRunways())
        if (IsInView(runway->GetGameObject())) return true;
    Terrain::Airport* airport = Airport();
    // An airport in view keeps the runway beneath it, even if no piece's own renderer is seen.
    return airport && IsInView(airport->GetGameObject());
}

void RunwayController::RemoveDistantRunways() {
    const Engine::Vector2 q = Plane()->Position();
    // Walking backwards lets an entry be erased without shifting those still to be visited; the
    // decrement inside the condition lets the unsigned index stop after 0.
    for (size_t i = m_SpawnedRunways.size(); i-- > 0;) {
        Runway* runway = m_SpawnedRunways[i].Get();
        if (runway) {
            const Engine::Vector3 position = runway->Transform()->Position();
            const Engine::Vector2 offset(position.x - q.x, position.y - q.y);
            // Height counts as well as x, measured from the piece's position and not its ends. An
            // offset of (30, 40) is exactly 50 and stays; (30, 41) goes. Dead references skip this
            // test and are erased below.
            if (offset.SqrMagnitude() <= DespawnDistance * DespawnDistance) continue;
            Engine::Object::Destroy(runway->GetGameObject());
        }
        m_SpawnedRunways.erase(m_SpawnedRunways.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void RunwayController::UpdateRunwaySpawns() {
    Flying::PlaneController* plane = Plane();
    const float altitude = plane->Altitude();
    const Side side = FacingSide();
    // A plane asking for more runway gets it at once, whatever its altitude. This also restarts
    // the takeoff bookkeeping, so the strip it leaves is not taken for one it has come back to.
    if (plane->NeedsMoreRunway()) {
        SpawnRunway(side);
        m_HasPlaneClearedRunwayAfterTakeoff = false;
        m_BelowSpawnAltitudeAccumulator = 0.0f;
        return;
    }
    if (!plane->IsFlying()) return;
    const bool over = IsOverRunway(Position3(plane));
    // Having left the runway once and being over one again, the plane has the strip extended ahead
    // of it without any delay.
    if (over && m_HasPlaneClearedRunwayAfterTakeoff) {
        SpawnRunway(side);
        m_BelowSpawnAltitudeAccumulator = 0.0f;
        return;
    }
    // Until this is set, a plane still above its takeoff strip falls through to the altitude rule,
    // so the strip does not keep growing beneath it as it climbs away.
    if (!over) m_HasPlaneClearedRunwayAfterTakeoff = true;
    if (altitude < MinSpawnAltitude()) {
        m_BelowSpawnAltitudeAccumulator += Engine::Time::DeltaTime();
        // With the default of 2 seconds, runway is laid once the low time exceeds 2, and on each
        // later frame until the plane is over it or climbs. Climbing to the spawn altitude starts
        // the count from 0.
        if (m_BelowSpawnAltitudeAccumulator > m_MinTimeBelowSpawnAltitude) SpawnRunway(side);
    } else {
        m_BelowSpawnAltitudeAccumulator = 0.0f;
    }
}

void RunwayController::UpdateRunwayArrow() {
    Flying::PlaneController* plane = Plane();
    const bool lowOverRunway =
        plane->IsFlying() && plane->Altitude() < MinSpawnAltitude() && IsOverRunway(Position3(plane));
    if (lowOverRunway) {
        m_PlaneOverRunwayAccumulator += Engine::Time::DeltaTime();
        // The comparison is strict, but with the default of 0 the arrow shows on the first low
        // frame that has a positive duration.
        if (m_PlaneOverRunwayAccumulator > m_MinTimeOverRunway) ShowArrow();
    } else {
        m_PlaneOverRunwayAccumulator = 0.0f;
        HideArrow();
    }
    RunwayArrow* arrow = Arrow();
    Engine::Camera* camera = CameraController()->Camera();
    if (!arrow || m_SpawnedRunways.empty() || !camera) return;
    const float x = camera->ViewportToWorldPoint({0.5f, 0.5f, 1.0f}).x;
    // The arrow is a child of the camera's transform and would be carried along with it, so its
    // world position is set anew each frame: centred in x, at fixed y and z.
    arrow->Transform()->SetPosition({x, 0.0f, 0.5f});
}

void RunwayController::UpdateAirportSpawn() {
    if (Terrain::Airport* airport = Airport()) {
        const Engine::Vector2 r = SpawnedRange();
        const float x = airport->Transform()->Position().x;
        // The airport's position must lie within the strip, ends included, or it is removed even
        // while in view. Being out of view counts against it only in the flying state.
        const bool keep = !m_SpawnedRunways.empty() && r.x <= x && x <= r.y &&
                          (!m_CanDestroyAirportWhenInvisible || IsInView(airport->GetGameObject()));
        if (keep) return;
        Engine::Object::Destroy(airport->GetGameObject());
        m_SpawnedAirport = nullptr;
    } else if (Plane()->State() == PlaneControllerState::TaxiingToAirport) {
        SpawnAirport(FacingSide());
    }
}

// --- the landing arrow --------------------------------------------------------------------------------------------

void RunwayController::ShowArrow() {
    // The arrow is made on first need and then reused; if it has been destroyed, the empty
    // reference leads to a new one.
    if (m_ArrowPrefab && !m_Arrow) {
        Engine::GameObject* instance = Engine::Object::Instantiate(m_ArrowPrefab.get());
        RunwayArrow* arrow = instance->GetComponent<RunwayArrow>();
        Flying::CameraController* camera = CameraController();
        if (arrow && camera) {
            arrow->Transform()->SetParent(camera->Transform(), false);
            // The arrow may outlive the controller: the press asks for it again.
            Engine::Ref<RunwayController> self(this);
            arrow->Setup(
                [self](Engine::Object* reference) {
                    if (RunwayController* controller = self.Get()) controller->OnTouchArrow(reference);
                },
                nullptr);
            // Put into the hidden state first, so that the Show below starts from there on a new
            // arrow as on a reused one.
            arrow->HideImmediate();
            m_Arrow = arrow;
        } else {
            // Nothing is stored on failure, so the next call tries again, while the error is
            // logged only once.
            Engine::Object::Destroy(instance);
            ErrorOnce("arrow", Engine::Format("RunwayController: the arrow template '{0}' has no RunwayArrow",
                                              m_ArrowPrefab->Name()));
        }
    }
    if (RunwayArrow* arrow = Arrow()) arrow->Show();
}

void RunwayController::HideArrow() {
    if (RunwayArrow* arrow = Arrow()) arrow->Hide();
}

void RunwayController::OnTouchArrow(Engine::Object* reference) {
    (void)reference;
    Flying::PlaneController* plane = Plane();
    // Flying and being over the runway are tested again at the press, since the plane may have
    // moved on since the arrow was shown.
    if (plane && plane->IsFlying() && IsOverRunway(Position3(plane))) plane->Land();
}

// --- touches and the shift ----------------------------------------------------------------------------------------

bool RunwayController::OnTouchBegan(PelkTouch::Touch& touch) {
    Flying::PlaneController* plane = Plane();
    if (!plane || !plane->IsFlying()) return false;
    const Engine::Vector3 position = Position3(plane);
    // A touch close to the plane is left alone, as is one made at or above the spawn altitude.
    if (!IsOverRunway(position) || plane->IsTouchClose(touch) || !(plane->Altitude() < MinSpawnAltitude()))
        return false;
    Flying::CameraController* cameraController = CameraController();
    Engine::Camera* camera = cameraController ? cameraController->Camera() : nullptr;
    // Both heights are in screen space: with the plane at y 300, a finger at 200 lands it and one
    // at 300 does not.
    if (!camera || !(touch.Position().y < camera->WorldToScreenPoint(position).y)) return false;
    plane->Land();
    return true;
}

void RunwayController::OnTouchMoved(PelkTouch::Touch& touch) {
    (void)touch;
}

void RunwayController::OnTouchEnded(PelkTouch::Touch& touch) {
    (void)touch;
}

void RunwayController::OnTouchCancelled(PelkTouch::Touch& touch) {
    OnTouchEnded(touch);
}

// A piece that is still rising may be moved too: its routine sees the jump and moves its target by
// the same amount.
void RunwayController::Shift(Engine::Vector2 delta) {
    const Engine::Vector3 move(delta.x, delta.y, 0.0f);
    if (Terrain::Airport* airport = Airport()) airport->Transform()->Translate(move, Engine::Transform::Space::World);
    for (Runway* runway : SpawnedRunways())
        runway->Transform()->Translate(move, Engine::Transform::Space::World);
}

void RunwayController::PreShift() {
    const Engine::Vector3 position = Transform()->Position();
    // PostShift measures from this position, so PreShift must run before the controller is moved.
    m_PreShiftPosition = {position.x, position.y};
}

void RunwayController::PostShift() {
    const Engine::Vector3 position = Transform()->Position();
    // A controller that went from (100, 0) to (0, 0) hands on a delta of (-100, 0).
    Shift(Engine::Vector2(position.x, position.y) - m_PreShiftPosition);
}

} // namespace Aerivo::Terrain
