#pragma once

#include "src/game/IStory.h"
#include "src/touch/ISingleTouchObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <cstdint>

namespace Aerivo {

// The trip's record: the chosen plane and the seated passengers, kept in memory across scene loads and never
// stored. There is one at most: made on first use (or found in a loaded scene), destroyed when the game's content
// is left. The record owns its passenger list and hands out copies only.
class StoryManager : public Engine::Behaviour, public IStory, public PelkTouch::ISingleTouchObserver {
    ENGINE_TYPE_ACCESS(StoryManager);

public:
    enum class StoryManagerState : int32_t { Running = 0, Quit = 1 };

    static constexpr const char* ObjectName = "StoryManager";

    // Null outside play. Otherwise the remembered record, else one found among the loaded objects, else a new
    // object "StoryManager" kept across scene loads; once the application quits, whatever is remembered.
    static StoryManager* Instance();
    // Destroys the record's object, when there is one, and forgets it.
    static void Destroy();
    static StoryManagerState State() { return s_State; }
    static void SetState(StoryManagerState state) { s_State = state; }

    PlaneType Plane() const override { return m_Plane; }
    // Raises the plane events when the value changes.
    void SetPlane(PlaneType plane);
    // A copy of the stored list, or none.
    PassengerList Passengers() const override { return m_Passengers; }
    // Raises the passenger events when the contents (order included) change, and stores a copy.
    void SetPassengers(const PassengerList& passengers);
    // A fresh trip: no plane, an empty passenger list.
    void NewGame();

    // (story)
    Engine::EventSink<IStory*> OnPlaneWillChange() { return m_OnPlaneWillChange; }
    Engine::EventSink<IStory*> OnPlaneDidChange() { return m_OnPlaneDidChange; }
    // (story, the new list) and (story, the old list).
    Engine::EventSink<IStory*, const PassengerList&> OnPassengersWillChange() { return m_OnPassengersWillChange; }
    Engine::EventSink<IStory*, const PassengerList&> OnPassengersDidChange() { return m_OnPassengersDidChange; }

    // The record never registers with the touch dispatcher; it claims nothing.
    bool OnTouchBegan(PelkTouch::Touch&) override { return false; }
    void OnTouchMoved(PelkTouch::Touch&) override {}
    void OnTouchEnded(PelkTouch::Touch&) override {}
    void OnTouchCancelled(PelkTouch::Touch&) override {}

    static void ResetStatics();

protected:
    void Awake() override;
    void OnApplicationQuit() override;

private:
    Engine::Event<IStory*> m_OnPlaneWillChange;
    Engine::Event<IStory*> m_OnPlaneDidChange;
    Engine::Event<IStory*, const PassengerList&> m_OnPassengersWillChange;
    Engine::Event<IStory*, const PassengerList&> m_OnPassengersDidChange;

    static inline Engine::Ref<StoryManager> s_Instance;
    static inline StoryManagerState s_State = StoryManagerState::Running;

    PlaneType m_Plane = PlaneType::Unknown;
    PassengerList m_Passengers;
};

} // namespace Aerivo
