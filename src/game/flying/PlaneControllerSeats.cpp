/*
 * Links the plane's seats with the story's passenger list, the flying scene and the seated
 * passengers. Seats are collected once and ordered by number, and that order is the shared key:
 * index i in the story's list belongs to the seat at index i. OnPassengerListChanged carries types
 * from the list to the seats, OnPassengerSeatChange carries them back.
 */
#include "src/game/flying/PlaneController.h"

#include "src/game/StoryManager.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/Passenger.h"
#include "src/game/flying/PassengerSeat.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/routine/Seconds.h"

#include <algorithm>

namespace Aerivo::Flying {

namespace {

using Engine::Vector3;

} // namespace

// --- seats and passengers ---------------------------------------------------------------------------------------

const std::vector<Engine::Ref<PassengerSeat>>& PlaneController::Seats() const {
    if (!m_SeatsCollected) {
        m_SeatsCollected = true;
        for (PassengerSeat* seat : GetComponentsInChildren<PassengerSeat>(true))
            m_Seats.emplace_back(seat);
        // Callers match seats to list entries by index, so the order has to be fixed. The stable
        // sort keeps seats with equal numbers in the order they were found.
        std::stable_sort(m_Seats.begin(), m_Seats.end(),
                         [](const auto& a, const auto& b) { return a->SeatNumber() < b->SeatNumber(); });
    }
    return m_Seats;
}

void PlaneController::OnPassengerListChanged(std::vector<PassengerType> passengers) {
    const auto& seats = Seats();
    for (size_t i = 0; i < seats.size(); ++i) {
        PassengerSeat* seat = seats[i].Get();
        if (!seat) continue;
        // Seats beyond the end of the list are emptied to Unknown, and surplus entries are
        // ignored. Three seats and a list of two leave the third seat Unknown.
        const PassengerType type = i < passengers.size() ? passengers[i] : PassengerType::Unknown;
        if (seat->PassengerType() != type) seat->SetPassengerType(type);
    }
}

void PlaneController::OnPassengerSeatChange() {
    StoryManager* story = StoryManager::Instance();
    if (!story) return;
    std::vector<PassengerType> passengers;
    // A seat that is gone still adds an Unknown entry; skipping it would shift the types of the
    // seats after it.
    for (const Engine::Ref<PassengerSeat>& seat : Seats())
        passengers.push_back(seat ? seat->PassengerType() : PassengerType::Unknown);
    story->SetPassengers(passengers);
}

void PlaneController::OnPassengerWasSeated(PassengerSeat* seat, Passenger* passenger) {
    if (FlyingSceneController* scene = FlyingSceneController::Current()) scene->OnPassengerWasSeated(seat, passenger);
}

void PlaneController::OnPassengerWasUnseated(PassengerSeat* seat, Passenger* passenger) {
    if (FlyingSceneController* scene = FlyingSceneController::Current()) scene->OnPassengerWasUnseated(seat, passenger);
}

void PlaneController::OnDragPassengerStop(Passenger*) {
    for (const Engine::Ref<PassengerSeat>& seat : Seats())
        if (seat) seat->HideArrow();
}

void PlaneController::DoPassengerReaction(PassengerReaction reaction, bool force) {
    for (const Engine::Ref<PassengerSeat>& seat : Seats()) {
        Passenger* passenger = seat ? seat->Passenger() : nullptr;
        if (!passenger) continue;
        // Each passenger draws a separate delay of up to 0.4 seconds, so the reactions do not all
        // start together.
        const float delay = Engine::Random::Range(0.0f, 0.4f);
        StartRoutine(DelayedPassengerReaction(Engine::Ref<Passenger>(passenger), delay, reaction, force));
    }
}

// The parameters are taken by value because the routine outlives the call that started it. The
// passenger is looked up again after the wait, as it may be gone by then.
Engine::Routine PlaneController::DelayedPassengerReaction(Engine::Ref<Passenger> passenger, float delay,
                                                          PassengerReaction reaction, bool force) {
    co_await Engine::Seconds(delay);
    if (Passenger* target = passenger.Get()) target->DoReaction(reaction, force);
}

void PlaneController::TellPassengersState(PlaneControllerState state) {
    for (const Engine::Ref<PassengerSeat>& seat : Seats())
        if (seat && seat->Passenger()) seat->Passenger()->OnPlaneDidChangeState(this, state);
}

void PlaneController::PutSeatsAway() {
    for (const Engine::Ref<PassengerSeat>& seat : Seats())
        if (seat) seat->GetGameObject()->SetActive(false);
}

void PlaneController::PlaceSeats() {
    // A roll transform whose forward axis points to negative z means the plane is flipped; the
    // same test places the trail in LateUpdate.
    const bool flipped = m_RollTransform && m_RollTransform->Forward().z < 0.0f;
    for (const Engine::Ref<PassengerSeat>& seat : Seats()) {
        if (!seat) continue;
        // Starts from the base position rather than the current one, so repeated calls do not flip
        // the seat back and forth.
        Vector3 position = seat->BaseLocalPosition();
        if (flipped) position.z = -position.z;
        seat->Transform()->SetLocalPosition(position);
    }
}

} // namespace Aerivo::Flying
