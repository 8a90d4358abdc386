/*
 * Runs the hangar as a small state machine: waiting, in the hangar and leaving it. A tap on the
 * touch collider enters; the state change then builds a scroller of display planes, and choosing
 * one of them leaves with its type handed to the story. Each frame the door follows the state, the
 * interior follows the door, and the scroller is stepped last. The display models outlast the
 * return to waiting and are removed only once the door has closed.
 */
#include "src/game/terrain/Airport.h"

#include "src/audio/AudioSet.h"
#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/AerivoResources.h"
#include "src/game/StoryManager.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/HangarPlane.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/PlaneSpawnConfig.h"
#include "src/game/flying/PlaneSpawnController.h"
#include "src/game/flying/PlaneSpawnSet.h"
#include "src/game/ui/Button.h"
#include "src/game/utility/Scroller.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

ENGINE_TYPE(Aerivo::Terrain::Airport, "Aerivo.Terrain.Airport") {
    type.Base<Engine::Behaviour>()
        .Field("m_SizeX", &Self::m_SizeX)
        .Field("m_TouchPriority", &Self::m_TouchPriority)
        .Field("m_TouchCollider", &Self::m_TouchCollider)
        .Field("m_DoorTransform", &Self::m_DoorTransform)
        .Field("m_DoorTransformDown", &Self::m_DoorTransformDown)
        .Field("m_DoorTransformUp", &Self::m_DoorTransformUp)
        .Field("m_DoorTransformLeft", &Self::m_DoorTransformLeft)
        .Field("m_DoorTransformRight", &Self::m_DoorTransformRight)
        .Field("m_DoorTime", &Self::m_DoorTime)
        .Field("m_Interior", &Self::m_Interior)
        .Field("m_UI", &Self::m_UI)
        .Field("m_InteriorCameraPosition", &Self::m_InteriorCameraPosition)
        .Field("m_HangarPlaneSet", &Self::m_HangarPlaneSet)
        .Field("m_BasePlanePosition", &Self::m_BasePlanePosition)
        .Field("m_PlaneSpacing", &Self::m_PlaneSpacing)
        .Field("m_LoadingOffset", &Self::m_LoadingOffset)
        .Field("m_Audio", &Self::m_Audio)
        .Field("m_Button", &Self::m_Button)
        .Method("Reset", &Self::Reset);
}

namespace Aerivo::Terrain {

namespace {
// Set on entering the hangar and cleared when the leaving state ends, so it still names the
// airport while the next plane is awaited.
Engine::Ref<Airport> s_ActiveHangar;
// The door counts as open while it is farther than this (squared) from its closed position.
constexpr float DoorClosedSquaredDistance = 0.0001f;
// Seconds in the hangar before the button is shown.
constexpr float ButtonDelay = 1.0f;
constexpr const char* ObjectTemplateExtension = ".template";
} // namespace

// The display model itself stays unset here; SpawnHangarPlane fills it in.
Airport::HangarPlaneData Airport::HangarPlaneData::From(const Flying::PlaneSpawnConfig& config) {
    HangarPlaneData data;
    data.PlaneType = config.PlaneType();
    data.ResourcePath = config.ResourcePath();
    data.Prefab = config.m_Prefab;
    return data;
}

Airport* Airport::ActiveHangar() {
    return s_ActiveHangar.Get();
}

Engine::Transform* Airport::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

// SizeX holds the left and right edges as offsets from the airport's position, not a width: at x =
// 100 with offsets -20 and 30, the edges are 80 and 130.
float Airport::MinX() {
    return Transform()->Position().x + SizeX().x;
}

// The inverse of MinX: it moves the whole airport. With a left offset of -20, SetMinX(80) places
// it at 100.
void Airport::SetMinX(float x) {
    Engine::Vector3 position = Transform()->Position();
    position.x = x - SizeX().x;
    Transform()->SetPosition(position);
}

float Airport::MaxX() {
    return Transform()->Position().x + SizeX().y;
}

void Airport::SetMaxX(float x) {
    Engine::Vector3 position = Transform()->Position();
    position.x = x - SizeX().y;
    Transform()->SetPosition(position);
}

Utility::Scroller* Airport::Scroller() const {
    return m_Scroller.Get();
}

PelkAudio::AudioSet* Airport::Audio() {
    return m_Audio.Get();
}

UI::Button* Airport::Button() {
    return m_Button.Get();
}

Engine::Collider2D* Airport::TouchCollider() {
    return m_TouchCollider.Get();
}

Flying::FlyingSceneController* Airport::Scene() {
    return Flying::FlyingSceneController::Current();
}

// Measures the size from the child meshes and finds the collider, audio and button again. The
// plain numbers come from a freshly constructed airport, so their defaults are kept in one place.
// The door, interior and plane set references are left alone.
void Airport::Reset() {
    const Airport initial;
    Engine::Transform* transform = Transform();
    bool any = false;
    Engine::Bounds all(transform->Position(), Engine::Vector3::Zero());
    for (const Engine::MeshRenderer* renderer : GetGameObject()->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        Engine::Bounds box = renderer->GetBounds();
        // A mesh with an empty box counts as a point at its own position.
        if (box.Size() == Engine::Vector3::Zero()) box.center = renderer->GetTransform()->Position();
        if (any) {
            all.Encapsulate(box);
        } else {
            // The first box replaces the starting one, so the airport's own position counts only
            // when there are no meshes; both offsets are then 0.
            all = box;
            any = true;
        }
    }
    m_SizeX =
        Engine::Vector2(transform->InverseTransformPoint(all.Min()).x, transform->InverseTransformPoint(all.Max()).x);
    m_TouchPriority = initial.m_TouchPriority;
    m_TouchCollider = GetComponentInChildren<Engine::Collider2D>(true);
    m_DoorTime = initial.m_DoorTime;
    m_PlaneSpacing = initial.m_PlaneSpacing;
    m_Audio = GetComponentInChildren<PelkAudio::AudioSet>(true);
    m_Button = m_UI ? m_UI->GetGameObject()->GetComponentInChildren<UI::Button>(true) : nullptr;
}

// OnStateWillChange runs while State() still gives the old state, OnStateDidChange once the new
// state and its start time are in place. Setting the current state again does nothing and doesn't
// restart StateTime.
void Airport::SetState(AirportState state) {
    if (state == m_State) return;
    const AirportState old = m_State;
    OnStateWillChange(old, state);
    m_State = state;
    m_StateStartTime = Engine::Time::Time();
    OnStateDidChange(old, state);
}

float Airport::StateTime() const {
    return Engine::Time::Time() - m_StateStartTime;
}

void Airport::EnterHangar() {
    Flying::FlyingSceneController* scene = Scene();
    // The flying scene has to agree first; if it refuses, there is no sound and no change of
    // state.
    if (!scene || !scene->EnterHangar()) return;
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play("Open");
    SetState(AirportState::InHangar);
}

void Airport::OnEnable() {
    if (!Engine::Application::IsPlaying()) return;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->Add(this, m_TouchPriority, true);
}

void Airport::OnDisable() {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing()) dispatcher->Remove(this);
}

void Airport::Start() {
    // A state already set before Start is kept.
    if (State() == AirportState::Unknown) SetState(AirportState::Waiting);
}

void Airport::OnStateWillChange(AirportState oldState, AirportState newState) {
    (void)newState;
    // The clean-up below belongs to the end of leaving, which Update brings about once a plane is
    // present again.
    if (oldState != AirportState::LeavingHangar) return;
    // The real plane now stands where the chosen display model stood.
    if (m_HangarPlanes && m_SelectedPlaneIndex >= 0 &&
        m_SelectedPlaneIndex < static_cast<int>(m_HangarPlanes->size())) {
        if (Flying::HangarPlane* chosen =
                (*m_HangarPlanes)[static_cast<size_t>(m_SelectedPlaneIndex)].HangarPlane.Get())
            for (Engine::Renderer* renderer : chosen->GetGameObject()->GetComponentsInChildren<Engine::Renderer>(true))
                renderer->SetEnabled(false);
    }
    // Compared first, so that one airport never clears another's entry.
    if (s_ActiveHangar.Get() == this) s_ActiveHangar = nullptr;
}

void Airport::OnStateDidChange(AirportState oldState, AirportState newState) {
    (void)oldState;
    StoryManager* story = StoryManager::Instance();
    switch (newState) {
        case AirportState::Waiting:
            if (UI::Button* button = Button()) button->Hide();
            break;
        case AirportState::InHangar: {
            if (UI::Button* button = Button()) {
                // Hidden at once, because Update shows it only after ButtonDelay.
                button->HideImmediate();
                button->Setup([this](Engine::Object* reference) { OnButtonPressed(reference); }, nullptr);
            }
            if (m_UI) m_UI->GetGameObject()->SetActive(true);
            // Remembered before the story's plane is set to Unknown below. It picks the first
            // model in the row and is the fallback when leaving without a valid selection.
            if (story) m_OriginalPlane = story->Plane();
            // A plane whose right axis points towards negative x counts as flipped, and the
            // display models are initialized with the same flag.
            if (Flying::PlaneController* plane = Flying::PlaneController::Current())
                m_OriginalPlaneFlipped = plane->Transform()->Right().x < 0;
            if (story) story->SetPlane(PlaneType::Unknown);
            s_ActiveHangar = this;
            // Comes after the original plane and its flip have been stored, since building the row
            // reads both.
            InitializeScroller();
            break;
        }
        case AirportState::LeavingHangar: {
            if (m_Scroller) m_Scroller->StopAcceptingTouches();
            // Stands unless the selected index lies within the list.
            PlaneType type = m_OriginalPlane;
            if (m_HangarPlanes && m_SelectedPlaneIndex >= 0 &&
                m_SelectedPlaneIndex < static_cast<int>(m_HangarPlanes->size()))
                type = (*m_HangarPlanes)[static_cast<size_t>(m_SelectedPlaneIndex)].PlaneType;
            Flying::FlyingSceneController* scene = Scene();
            Flying::PlaneSpawnController* spawner = scene ? scene->PlaneSpawnController() : nullptr;
            if (!spawner) spawner = Flying::PlaneSpawnController::Current();
            if (spawner && m_BasePlanePosition) {
                const Engine::Vector3 base = m_BasePlanePosition->Position();
                // Set before the story is given the plane type, so the base position is already in
                // place when the new plane is called for.
                spawner->SetSpawnPosition({base.x, base.y});
            }
            if (story) story->SetPlane(type);
            break;
        }
        default:
            break;
    }
}

void Airport::InitializeScroller() {
    // The list exists exactly as long as a built row does. If the hangar is entered again before
    // the door has closed, the build is skipped and only the touches are switched on again.
    if (!m_HangarPlanes) {
        m_HangarPlanes.emplace();
        if (const Flying::PlaneSpawnSet* set = HangarPlaneSet()) {
            for (const Flying::PlaneSpawnConfig& config : set->m_Planes) {
                if (config.PlaneType() == PlaneType::Unknown) continue;
                // Each type is listed once and the first configuration wins: types A, B, A give A,
                // B.
                bool listed = false;
                for (const HangarPlaneData& data : *m_HangarPlanes)
                    listed = listed || data.PlaneType == config.PlaneType();
                if (!listed) m_HangarPlanes->push_back(HangarPlaneData::From(config));
            }
        }
        Shuffle(&*m_HangarPlanes);
        // The plane of the last trip comes first: it stands in the middle.
        for (HangarPlaneData& data : *m_HangarPlanes) {
            if (data.PlaneType != m_OriginalPlane) continue;
            // Only two entries change places: C, A, B with A as the original plane becomes A, C,
            // B. If that plane isn't listed, the shuffled order stands.
            std::swap(data, m_HangarPlanes->front());
            break;
        }
        if (m_Scroller) {
            // Detached first, because destruction waits for the end of the frame and the search
            // among the children below would otherwise find the old scroller.
            m_Scroller->GetTransform()->SetParent(nullptr);
            Engine::Object::Destroy(m_Scroller->GetGameObject());
            m_Scroller = nullptr;
        }
        const Engine::Vector3 base = m_BasePlanePosition ? m_BasePlanePosition->Position() : Transform()->Position();
        // A scroller already among the children is used with its own settings; the values below
        // apply only to one created here.
        m_Scroller = GetComponentInChildren<Utility::Scroller>();
        if (!m_Scroller) {
            Engine::GameObject* object = Engine::GameObject::Create("Scroller");
            object->GetTransform()->SetParent(Transform(), false);
            object->GetTransform()->SetPosition(base);
            Utility::Scroller* scroller = object->AddComponent<Utility::Scroller>();
            scroller->m_PagedScrolling = true;
            // The list is already shuffled with the original plane in front, and another shuffle
            // would move it away.
            scroller->m_ShuffleTiles = false;
            scroller->SetAudio(Audio());
            scroller->m_Spacing = PlaneSpacing();
            m_Scroller = scroller;
        }
        // The root hangs under the scroller, so destroying the scroller's object takes the display
        // models with it.
        Engine::Transform* root = Engine::GameObject::Create("Scroller Root")->GetTransform();
        root->SetParent(m_Scroller->GetTransform(), false);
        root->SetPosition(base);
        for (HangarPlaneData& data : *m_HangarPlanes) {
            Flying::HangarPlane* plane = SpawnHangarPlane(data);
            // The entry stays in the list without a model, so tile numbers and list indices can
            // differ. OnScrollerSelect therefore matches by transform.
            if (!plane) continue;
            plane->Transform()->SetParent(root);
            // The models stand on the base position.
            const Engine::Bounds bounds = plane->Bounds();
            // Height of the box's centre above the model's origin. With a half height of 2 and a
            // centre at 0.5, the bottom lies 1.5 below the origin, so the model is raised by 1.5.
            const float centreY = plane->Transform()->InverseTransformPoint(bounds.center).y;
            plane->Transform()->SetPosition(base + Engine::Vector3(0, bounds.extents.y - centreY, 0));
        }
        m_Scroller->OnTileSelect.push_back([this](Engine::Transform* tile) { OnScrollerSelect(tile); });
        m_Scroller->ManualSetup(root, m_DoorTransformLeft.Get(), m_DoorTransformRight.Get());
        m_Scroller->Initialize();
    }
    // Runs on every entry, as leaving stops the touches. The scroller is stepped by this class's
    // Update.
    m_Scroller->StartAcceptingTouchesManualUpdate();
}

// Gives the existing model if there is one. Otherwise it uses the configured template, or loads
// one by path, and keeps both template and model in the entry. The result is null when no template
// is found or the template has no display plane.
Flying::HangarPlane* Airport::SpawnHangarPlane(HangarPlaneData& data) {
    if (data.HangarPlane) return data.HangarPlane.Get();
    if (!data.Prefab && !data.ResourcePath.empty()) {
        // The stored path has no extension: "Planes/Red" is looked up as "Planes/Red.template".
        const auto reference = AerivoResources::GetResourceReference(data.ResourcePath + ObjectTemplateExtension);
        if (reference && !reference->Guid().empty())
            data.Prefab = PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(reference.get())
                              ->AssetAs<Engine::GameObject>();
    }
    if (!data.Prefab) return nullptr;
    Engine::GameObject* instance = Engine::Object::Instantiate(data.Prefab.get());
    Flying::HangarPlane* plane = instance->GetComponent<Flying::HangarPlane>();
    if (!plane) {
        Engine::Log::ErrorFormat("The hangar's model {0} has no display plane", data.Prefab->Name());
        // The instance is already in the scene and would stay there as a stray object.
        Engine::Object::Destroy(instance);
        return nullptr;
    }
    plane->Transform()->SetParent(Transform());
    plane->Initialize(m_OriginalPlaneFlipped);
    data.HangarPlane = plane;
    return plane;
}

void Airport::Update() {
    // The door moves before the interior is updated, since the interior's visibility is read from
    // the door's new position.
    UpdateDoor();
    UpdateInterior();
    switch (State()) {
        case AirportState::LeavingHangar:
            // This change runs OnStateWillChange, which hides the chosen display model in the same
            // frame in which the real plane is found.
            if (Flying::PlaneController::Current()) SetState(AirportState::Waiting);
            break;
        case AirportState::InHangar:
            // Show is called in every frame after the delay, not just once.
            if (StateTime() > ButtonDelay)
                if (UI::Button* button = Button()) button->Show();
            break;
        case AirportState::Waiting:
            // Once the button's own object is switched off, its container goes too.
            if (m_UI && m_UI->GetGameObject()->ActiveInHierarchy())
                if (UI::Button* button = Button(); button && !button->GetGameObject()->ActiveSelf())
                    m_UI->GetGameObject()->SetActive(false);
            break;
        default:
            break;
    }
    // Checked here because UpdateInterior may have removed the scroller earlier in this frame.
    if (m_Scroller) m_Scroller->UpdateScroll();
}

void Airport::UpdateDoor() {
    if (!m_DoorTransform) return;
    // While leaving, the door stays up until a plane exists, and only then starts to close.
    const bool open = State() == AirportState::InHangar ||
                      (State() == AirportState::LeavingHangar && !Flying::PlaneController::Current());
    Engine::Transform* target = open ? m_DoorTransformUp.Get() : m_DoorTransformDown.Get();
    if (!target) return;
    // m_DoorVelocity carries the door's speed from frame to frame, so the motion stays smooth when
    // the target changes midway.
    m_DoorTransform->SetPosition(Engine::Vector3::SmoothDamp(m_DoorTransform->Position(), target->Position(),
                                                             m_DoorVelocity, DoorTime(), Engine::Time::DeltaTime()));
}

void Airport::UpdateInterior() {
    // Goes by the door's position and not by the state, so the interior stays visible while the
    // door is still closing. The squared limit of 0.0001 is a distance of 0.01; without a door or
    // its lower position it counts as closed.
    const bool open =
        m_DoorTransform && m_DoorTransformDown &&
        (m_DoorTransform->Position() - m_DoorTransformDown->Position()).SqrMagnitude() > DoorClosedSquaredDistance;
    if (m_Interior && m_Interior->GetGameObject()->ActiveSelf() != open) m_Interior->GetGameObject()->SetActive(open);
    // The check for the list makes this run once per visit.
    if (State() == AirportState::Waiting && !open && m_HangarPlanes) DestroyScroller();
}

void Airport::DestroyScroller() {
    // Dropping the list is what makes the next entry build a new row.
    m_HangarPlanes.reset();
    if (m_Scroller) {
        // Taken off the airport at once, so a hangar opened again before the end of the frame builds a new one.
        m_Scroller->GetTransform()->SetParent(nullptr);
        Engine::Object::Destroy(m_Scroller->GetGameObject());
    }
    m_Scroller = nullptr;
}

void Airport::OnScrollerSelect(Engine::Transform* tile) {
    if (State() != AirportState::InHangar || !m_HangarPlanes) return;
    // A tile that is no entry's display model would read the list out of range: it is ignored.
    int index = -1;
    for (size_t i = 0; i < m_HangarPlanes->size(); ++i) {
        const Flying::HangarPlane* plane = (*m_HangarPlanes)[i].HangarPlane.Get();
        // The index refers to the shuffled list, so it is valid only until that list is dropped.
        if (plane && tile && plane->GetTransform() == tile) index = static_cast<int>(i);
    }
    if (index < 0) return;
    Flying::FlyingSceneController* scene = Scene();
    // Asked only once the tile is known to be an entry; a refusal leaves both state and selection
    // unchanged.
    if (!scene || !scene->LeavingHangar()) return;
    // Stored before the state change, which reads it at once to give the story the plane type.
    m_SelectedPlaneIndex = index;
    SetState(AirportState::LeavingHangar);
}

void Airport::OnButtonPressed(Engine::Object* reference) {
    (void)reference;
    if (m_Scroller) m_Scroller->ChooseCurrentTile();
}

bool Airport::TouchHitsCollider(const PelkTouch::Touch& touch) {
    Engine::Collider2D* collider = TouchCollider();
    if (!collider) return false;
    // The flying scene's camera, else the main one.
    Engine::Camera* camera = nullptr;
    Flying::CameraController* controller = Scene() ? Scene()->Camera() : nullptr;
    if (!controller) controller = Flying::CameraController::Current();
    if (controller) camera = controller->Camera();
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) return false;
    // The depth at which the screen point is converted: with the camera at z = -10 and the
    // collider at 0 it is 10. Under a perspective camera another depth would give a different x
    // and y.
    const float distance = collider->GetTransform()->Position().z - camera->GetTransform()->Position().z;
    const Engine::Vector3 world = camera->ScreenToWorldPoint({touch.Position().x, touch.Position().y, distance});
    return collider->OverlapPoint({world.x, world.y});
}

// Accepts a touch only while this airport waits, the scene awaits take-off and the touch lies on
// the collider.
bool Airport::OnTouchBegan(PelkTouch::Touch& touch) {
    if (State() != AirportState::Waiting) return false;
    Flying::FlyingSceneController* scene = Scene();
    if (!scene || scene->State() != Flying::FlyingSceneState::AwaitingTakeOff) return false;
    return TouchHitsCollider(touch);
}

void Airport::OnTouchMoved(PelkTouch::Touch& touch) {
    (void)touch;
}

void Airport::OnTouchEnded(PelkTouch::Touch& touch) {
    // The state is checked again, as it may have changed since the touch began; a touch that is no
    // tap does nothing.
    if (State() == AirportState::Waiting && touch.IsTap()) EnterHangar();
}

void Airport::OnTouchCancelled(PelkTouch::Touch& touch) {
    OnTouchEnded(touch);
}

} // namespace Aerivo::Terrain
