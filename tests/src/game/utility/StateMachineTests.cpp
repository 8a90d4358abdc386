/*
 * Checks the order in which a state machine calls its hooks, stores a new state and stamps its
 * start time. A recording subclass turns each hook call into a string, so one list comparison
 * covers the order, the arguments and the state held at that moment.
 */
#include "EngineTest.h"

#include "src/game/utility/StateMachine.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"

#include <string>
#include <vector>

namespace {

enum class Light { Unknown = 0, Red = 1, Green = 2 };

class TrafficLight : public Aerivo::Utility::StateMachine<Light> {
public:
    std::vector<std::string> calls;

protected:
    void OnStateWillChange(Light oldState, Light newState) override {
        // State() is read inside the hook, so the text shows that the old state is still stored
        // here: Unknown to Red gives "will 0>1 holding 0".
        calls.push_back(Engine::Format("will {0}>{1} holding {2}", static_cast<int>(oldState),
                                       static_cast<int>(newState), static_cast<int>(State())));
    }
    void OnStateDidChange(Light oldState, Light newState) override {
        calls.push_back(Engine::Format("did {0}>{1} holding {2} since {3}", static_cast<int>(oldState),
                                       static_cast<int>(newState), static_cast<int>(State()), StateStartTime()));
    }
};

class StateMachineTest : public Support::EngineTest {};

TEST_F(StateMachineTest, AChangeRunsWillStoresStampsThenRunsDid) {
    TrafficLight light;
    Step(30);
    const float now = Engine::Time::Time();
    light.SetState(Light::Red);
    EXPECT_EQ(light.calls,
              (std::vector<std::string>{"will 0>1 holding 0", Engine::Format("did 0>1 holding 1 since {0}", now)}));
    // Six steps make 0.1 seconds, at sixty steps a second.
    Step(6);
    EXPECT_NEAR(light.StateTime(), 0.1f, 1e-5f);
}

TEST_F(StateMachineTest, AStateSetToItselfChangesNothing) {
    TrafficLight light;
    light.SetState(Light::Green);
    const float entered = light.StateStartTime();
    // Drops the two calls of the first change, so an empty list proves the repeat silent.
    light.calls.clear();
    Step(10);
    light.SetState(Light::Green);
    EXPECT_TRUE(light.calls.empty());
    EXPECT_EQ(light.StateStartTime(), entered);
    light.SetState(Light::Unknown);
    EXPECT_EQ(light.calls.size(), 2u);
}

} // namespace
