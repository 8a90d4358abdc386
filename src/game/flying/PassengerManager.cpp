/*
 * Runs boarding as three named coroutines. Spawning clears the last boarding, fills the hidden,
 * shuffled buttons and shows them once the scene awaits take-off; it also starts the update
 * routine. That one moves the row with the camera and triggers fidgets until the scene moves on,
 * then starts despawning, which waits for each button to vanish before removing its passenger.
 * Spawning and despawning both change the passenger list, so starting one stops the other.
 */
#include "src/game/flying/PassengerManager.h"

#include "src/audio/AudioSet.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/Passenger.h"
#include "src/game/flying/PassengerStateExtensions.h"
#include "src/game/ui/PassengerButton.h"
#include "src/game/utility/AerivoExtensions.h"
#include "src/game/utility/DepthGroup.h"
#include "src/game/utility/SceneCurrent.h"
#include "src/utils/CoroutineHelper.h"
#include "src/utils/RandomArrayIndex.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>
#include <utility>

// These five authored fields are the ones the copy constructor takes too; a new authored field has
// to be added in both places.
ENGINE_TYPE(Aerivo::Flying::PassengerManager, "Aerivo.Flying.PassengerManager") {
    type.Base<Engine::Behaviour>()
        .Field("m_PassengerSet", &Self::m_PassengerSet)
        .Field("m_DepthGroupGround", &Self::m_DepthGroupGround)
        .Field("m_DepthGroupDrag", &Self::m_DepthGroupDrag)
        .Field("m_PassengerButtonsRoot", &Self::m_PassengerButtonsRoot)
        .Field("m_MinButtonY", &Self::m_MinButtonY);
}

namespace Aerivo::Flying {

using Current_ = Utility::SceneCurrent<PassengerManager>;

PassengerManager::PassengerManager() = default;

// The coroutine helper is bound to the manager it was made for, so a copy has to make its own on
// first use.
PassengerManager::PassengerManager(const PassengerManager& other)
    : Engine::Behaviour(other), m_PassengerSet(other.m_PassengerSet), m_DepthGroupGround(other.m_DepthGroupGround),
      m_DepthGroupDrag(other.m_DepthGroupDrag), m_PassengerButtonsRoot(other.m_PassengerButtonsRoot),
      m_MinButtonY(other.m_MinButtonY) {}

// Defined here because the header only declares CoroutineHelper, and the unique_ptr needs the full
// type to destroy it.
PassengerManager::~PassengerManager() = default;

PassengerManager* PassengerManager::Current() {
    return Current_::Get();
}

void PassengerManager::OnEnable() {
    Current_::Enable(this);
}

void PassengerManager::OnDisable() {
    Current_::Disable(this);
}

PelkAudio::AudioSet* PassengerManager::Audio() {
    // Searched again on each call until one is found, inactive children included.
    if (!m_Audio) m_Audio = GetComponentInChildren<PelkAudio::AudioSet>(true);
    return m_Audio.Get();
}

Engine::Transform* PassengerManager::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Utility::DepthGroup* PassengerManager::DepthGroupGround() const {
    return m_DepthGroupGround.Get();
}

Utility::DepthGroup* PassengerManager::DepthGroupDrag() const {
    return m_DepthGroupDrag.Get();
}

void PassengerManager::SetDepthGroups(Utility::DepthGroup* ground, Utility::DepthGroup* drag) {
    m_DepthGroupGround = ground;
    m_DepthGroupDrag = drag;
}

void PassengerManager::SetPassengerButtonsRoot(Engine::Transform* root) {
    m_PassengerButtonsRoot = root;
    // Forgets the buttons of the old root, so that the next PassengerButtons call searches the new
    // one.
    m_PassengerButtons.reset();
}

const std::vector<Engine::Ref<UI::PassengerButton>>& PassengerManager::PassengerButtons() {
    // The optional tells "not searched yet" from "none found": without a root the empty list is
    // kept until SetPassengerButtonsRoot clears it.
    if (!m_PassengerButtons) {
        m_PassengerButtons.emplace();
        if (Engine::Transform* root = m_PassengerButtonsRoot.Get())
            for (UI::PassengerButton* button : root->GetComponentsInChildren<UI::PassengerButton>(true))
                m_PassengerButtons->emplace_back(button);
    }
    return *m_PassengerButtons;
}

PelkUtils::CoroutineHelper& PassengerManager::Routines() {
    if (!m_CoroutineHelper) m_CoroutineHelper = std::make_unique<PelkUtils::CoroutineHelper>(this);
    return *m_CoroutineHelper;
}

// --- boarding -----------------------------------------------------------------------------------------------------

void PassengerManager::SpawnPassengers() {
    // A second call does not restart a running spawn, which would destroy the passengers just made
    // and shuffle again.
    if (Routines().IsRunningCoroutine(SpawnKey)) return;
    Routines().StopCoroutine(DespawnKey);
    Routines().StartCoroutine(SpawnKey, SpawnPassengersAsync());
}

void PassengerManager::DespawnUnseatedPassengers() {
    if (Routines().IsRunningCoroutine(DespawnKey)) return;
    // A spawn still loading would go on adding passengers behind the despawn's back.
    Routines().StopCoroutine(SpawnKey);
    Routines().StartCoroutine(DespawnKey, DespawnUnseatedPassengersAsync());
}

std::vector<Passenger*> PassengerManager::Passengers() const {
    std::vector<Passenger*> passengers;
    for (const Engine::Ref<Passenger>& passenger : m_Passengers)
        if (passenger) passengers.push_back(passenger.Get());
    return passengers;
}

UI::PassengerButton* PassengerManager::GetPassengerButton(Passenger* passenger) {
    if (!passenger) return nullptr;
    const auto& buttons = PassengerButtons();
    // Two passes, because one loop testing both conditions could stop at an earlier button of the
    // same type before reaching the one that really holds the passenger. The second pass finds a
    // place for a passenger no button holds.
    for (const Engine::Ref<UI::PassengerButton>& button : buttons)
        if (button && button->Passenger() == passenger) return button.Get();
    for (const Engine::Ref<UI::PassengerButton>& button : buttons)
        if (button && button->PassengerType() == passenger->PassengerType()) return button.Get();
    return nullptr;
}

Engine::Vector3 PassengerManager::GetPassengerButtonPosition(Passenger* passenger) {
    UI::PassengerButton* button = GetPassengerButton(passenger);
    return button ? button->PassengerPosition()->Position() : Engine::Vector3::Zero();
}

void PassengerManager::PutBackOnButton(Passenger* passenger) {
    if (UI::PassengerButton* button = GetPassengerButton(passenger)) button->SetPassenger(passenger);
}

bool PassengerManager::ButtonHitTest(const Engine::Vector3& point) {
    Engine::Transform* root = m_PassengerButtonsRoot.Get();
    // Without a root no point is a hit, so a passenger let go there can still look for a seat.
    if (!root) return false;
    // The box of the row's renderers. A passenger held, falling or hopping is still a child of its button but not
    // part of the row: counted, it would stretch the box to wherever the child drags it, and every release would
    // land "over the buttons".
    constexpr float inf = Engine::Mathf::Infinity;
    // Starts inside out, so the first renderer's box sets both corners.
    Engine::Vector3 min(inf, inf, inf);
    Engine::Vector3 max(-inf, -inf, -inf);
    for (const Engine::MeshRenderer* renderer : root->GetComponentsInChildren<Engine::MeshRenderer>()) {
        const Passenger* passenger = renderer->GetComponentInParent<Passenger>();
        if (passenger && !PassengerStateExtensions::IsOnButton(passenger->State())) continue;
        Engine::Bounds box = renderer->GetBounds();
        // A box without size says nothing about where the renderer is, so its transform's position
        // is used to keep a stray point from stretching the area.
        if (box.Size() == Engine::Vector3::Zero()) box.center = renderer->GetTransform()->Position();
        min = Engine::Vector3::Min(min, box.Min());
        max = Engine::Vector3::Max(max, box.Max());
    }
    const Engine::Vector3 origin = root->Position();
    for (int axis = 0; axis < 3; ++axis) {
        // With no renderer counted the corners are still infinite; the area then shrinks to the
        // root's position.
        if (min[axis] == inf) min[axis] = origin[axis];
        if (max[axis] == -inf) max[axis] = origin[axis];
    }
    min.y = std::max(min.y, m_MinButtonY);
    Engine::Bounds area;
    area.SetMinMax(min, max);
    // The point takes the area's own depth, so only x and y decide.
    return area.Contains(Engine::Vector3(point.x, point.y, area.center.z));
}

void PassengerManager::HideButtons() {
    for (const Engine::Ref<UI::PassengerButton>& button : PassengerButtons())
        if (button) button->Hide();
}

void PassengerManager::HideButtonsImmediate() {
    for (const Engine::Ref<UI::PassengerButton>& button : PassengerButtons())
        if (button) button->HideImmediate();
}

void PassengerManager::ShuffleButtons() {
    // Called for its effect: it fills the optional that the next line dereferences.
    PassengerButtons();
    auto& buttons = *m_PassengerButtons;
    const int count = static_cast<int>(buttons.size());
    for (int i = 0; i < count; ++i) {
        const int j = Engine::Random::Range(0, count);
        if (j == i) continue;
        // The list and the places change together. With A, B, C at x 0, 1, 2, swapping the first
        // and last gives the list C, B, A; C then takes A's place at 0 and A goes to 2, so list
        // order still matches the row.
        std::swap(buttons[static_cast<size_t>(i)], buttons[static_cast<size_t>(j)]);
        UI::PassengerButton* a = buttons[static_cast<size_t>(i)].Get();
        UI::PassengerButton* b = buttons[static_cast<size_t>(j)].Get();
        if (!a || !b) continue;
        const Engine::Vector3 place = a->Transform()->LocalPosition();
        a->Transform()->SetLocalPosition(b->Transform()->LocalPosition());
        b->Transform()->SetLocalPosition(place);
    }
}

void PassengerManager::BeginUpdate() {
    // Keeps a single update routine, as a second would move the row twice and double the fidgets.
    if (!Routines().IsRunningCoroutine(UpdateKey)) Routines().StartCoroutine(UpdateKey, UpdateAsync());
}

Passenger* PassengerManager::MakePassenger(const Engine::GameObject* original, UI::PassengerButton* button) {
    Engine::GameObject* object = Engine::Object::Instantiate(original);
    auto* passenger = object->GetComponent<Passenger>();
    if (!passenger) {
        // A set entry that is no passenger cannot stand on the button: the button stays empty.
        Engine::Log::ErrorFormat(this, "{0} is not a passenger!", original->Name());
        Engine::Object::Destroy(object);
        return nullptr;
    }
    // The type comes from the button, so that GetPassengerButton can still match the two by type
    // once the passenger has left it.
    passenger->SetPassengerType(button->PassengerType());
    button->SetPassenger(passenger);
    return passenger;
}

Engine::Routine PassengerManager::SpawnPassengersAsync() {
    // Takes the seated passengers of the last boarding as well, not just those on buttons.
    for (const Engine::Ref<Passenger>& passenger : m_Passengers)
        if (passenger) Engine::Object::Destroy(passenger->GetGameObject());
    m_Passengers.clear();
    // The buttons let go of the old passengers before new ones are made.
    for (const Engine::Ref<UI::PassengerButton>& button : PassengerButtons())
        if (button) button->SetPassenger(nullptr);
    // Hidden before the shuffle, so the buttons are not seen jumping to their new places.
    HideButtonsImmediate();
    ShuffleButtons();

    // A copy: the list is ours, but a button destroyed meanwhile must not shift what is left to do.
    const std::vector<Engine::Ref<UI::PassengerButton>> buttons = PassengerButtons();
    for (const Engine::Ref<UI::PassengerButton>& ref : buttons) {
        UI::PassengerButton* button = ref.Get();
        if (!button) continue;
        const Aerivo::PassengerType type = button->PassengerType();
        PassengerSpawnSet* set = PassengerSet();
        Engine::Asset<Engine::GameObject> original;
        // The config's prefab is preferred; the resource reference is loaded only without one.
        if (const PassengerSpawnConfig* config = set ? set->GetConfig(type) : nullptr) original = config->m_Prefab;
        if (!original && set && set->GetResourceReference(type)) {
            const auto request = PelkCore::Resources::ResourceReferenceLoader::LoadAsync<Engine::GameObject>(
                set->GetResourceReference(type));
            co_await request;
            if (request->IsDone()) original = request->AssetAs<Engine::GameObject>();
        }
        // Loading may have taken several frames, so the button is checked again through its Ref
        // before the pointer is used. Without a template the button stays empty and the loop goes
        // on.
        if (!original || !ref) continue;
        if (Passenger* passenger = MakePassenger(original.get(), button)) m_Passengers.emplace_back(passenger);
    }

    while (true) {
        FlyingSceneController* scene = FlyingSceneController::Current();
        // The loaded passengers wait hidden until the scene awaits take-off. Without a scene the
        // row is shown straight away, and the update routine ends on its first pass, as it sees
        // the Unknown state.
        if (!scene || scene->State() == FlyingSceneState::AwaitingTakeOff) break;
        co_await Engine::NextFrame();
    }
    BeginUpdate();
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play(SoundAppear);
    for (const Engine::Ref<UI::PassengerButton>& button : PassengerButtons())
        if (button) button->Show();
}

Engine::Routine PassengerManager::DespawnUnseatedPassengersAsync() {
    HideButtons();
    std::vector<Engine::Ref<Passenger>> unseated;
    // Passengers with a seat stay in the list and fly along.
    for (const Engine::Ref<Passenger>& passenger : m_Passengers)
        if (passenger && !passenger->HasSeat()) unseated.push_back(passenger);
    while (true) {
        if (unseated.empty()) {
            // Drops entries whose passenger was destroyed elsewhere, so the list ends up with
            // living passengers only.
            std::erase_if(m_Passengers, [](const Engine::Ref<Passenger>& passenger) { return !passenger; });
            co_return;
        }
        // Runs backwards, since erasing an entry shifts only those behind it, which have already
        // been handled.
        for (size_t i = unseated.size(); i-- > 0;) {
            Passenger* passenger = unseated[i].Get();
            UI::PassengerButton* holder = nullptr;
            if (passenger)
                for (const Engine::Ref<UI::PassengerButton>& button : PassengerButtons())
                    if (button && button->Passenger() == passenger) holder = button.Get();
            // A passenger stays until its button has shrunk out of sight. One that no button holds
            // has nothing to wait for and goes in the first pass.
            if (holder && holder->IsVisible()) continue;
            if (passenger) Engine::Object::Destroy(passenger->GetGameObject());
            // Must come before the next line, which removes the very entry used here as the value
            // to look for.
            std::erase(m_Passengers, unseated[i]);
            unseated.erase(unseated.begin() + static_cast<std::ptrdiff_t>(i));
        }
        co_await Engine::NextFrame();
    }
}

Engine::Routine PassengerManager::UpdateAsync() {
    CameraController* cameraController = CameraController::Current();
    Engine::Ref<Engine::Transform> camera(cameraController ? cameraController->Transform() : nullptr);
    PelkUtils::RandomArrayIndex index(static_cast<int>(PassengerButtons().size()));
    // The first fidget comes after about a second, the later ones 8 to 12 seconds apart.
    float nextFidget = Engine::Time::Time() + 1.0f;
    while (true) {
        FlyingSceneController* scene = FlyingSceneController::Current();
        const FlyingSceneState state = scene ? scene->State() : FlyingSceneState::Unknown;
        // Leaving AwaitingTakeOff ends the routine for good; the next spawn starts a new one. Only
        // the hangar and flight send the waiting passengers away, other states leave them
        // standing.
        if (state != FlyingSceneState::AwaitingTakeOff) {
            if (state == FlyingSceneState::InHangar || state == FlyingSceneState::Flying) DespawnUnseatedPassengers();
            co_return;
        }
        if (Engine::Transform* root = m_PassengerButtonsRoot.Get(); root && camera) {
            Engine::Vector3 position = root->Position();
            // Only x follows the camera; the row keeps its height and depth.
            position.x = camera->Position().x;
            root->SetPosition(position);
        }
        if (Engine::Time::Time() > nextFidget) {
            const auto& buttons = PassengerButtons();
            // Tries at most as many picks as there are buttons and stops at the first passenger
            // still waiting. If it finds none, nobody fidgets this time and the timer simply
            // starts again.
            for (size_t k = 0; k < buttons.size(); ++k) {
                UI::PassengerButton* button = buttons[static_cast<size_t>(index.Next())].Get();
                Passenger* passenger = button ? button->Passenger() : nullptr;
                if (!passenger || passenger->IsSeated()) continue;
                passenger->DoGroundIdleTimeout();
                break;
            }
            nextFidget = Engine::Time::Time() + Engine::Random::Range(8.0f, 12.0f);
        }
        co_await Engine::NextFrame();
    }
}

} // namespace Aerivo::Flying
