#pragma once

#include "engine/core/Time.h"

namespace Aerivo::Utility {

// The state pattern the game's state machines share (flying scene, airport, plane, passengers): setting the state
// it holds does nothing; otherwise OnStateWillChange (old, new) runs, the value is stored, StateStartTime takes
// the game time and OnStateDidChange (old, new) runs, where a class raises its did-change event.
template <class TState> class StateMachine {
public:
    virtual ~StateMachine() = default;

    TState State() const { return m_State; }
    virtual void SetState(TState state) {
        if (state == m_State) return;
        const TState old = m_State;
        OnStateWillChange(old, state);
        m_State = state;
        m_StateStartTime = Engine::Time::Time();
        OnStateDidChange(old, state);
    }
    float StateStartTime() const { return m_StateStartTime; }
    // Game time since the state was entered.
    float StateTime() const { return Engine::Time::Time() - m_StateStartTime; }

protected:
    virtual void OnStateWillChange(TState oldState, TState newState) {
        (void)oldState;
        (void)newState;
    }
    virtual void OnStateDidChange(TState oldState, TState newState) {
        (void)oldState;
        (void)newState;
    }

private:
    TState m_State{};
    float m_StateStartTime = 0.0f;
};

} // namespace Aerivo::Utility
