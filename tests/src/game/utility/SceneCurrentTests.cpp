/*
 * Checks the per-type record of a scene's current component. A component enters itself when
 * enabled, replacing an earlier one, and clears the record when disabled only if it is still the
 * one recorded. Sky wires both calls to its enable and disable hooks.
 */
#include "EngineTest.h"

#include "src/game/utility/SceneCurrent.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace {

class Sky : public Engine::Behaviour {
public:
    static Sky* Current() { return Aerivo::Utility::SceneCurrent<Sky>::Get(); }

protected:
    void OnEnable() override { Aerivo::Utility::SceneCurrent<Sky>::Enable(this); }
    void OnDisable() override { Aerivo::Utility::SceneCurrent<Sky>::Disable(this); }
};

class SceneCurrentTest : public Support::EngineTest {};

TEST_F(SceneCurrentTest, DisablingClearsCurrentOnlyWhileItIsStillTheComponent) {
    EXPECT_EQ(Sky::Current(), nullptr);
    Sky* first = Engine::GameObject::Create("First")->AddComponent<Sky>();
    EXPECT_EQ(Sky::Current(), first);
    Sky* second = Engine::GameObject::Create("Second")->AddComponent<Sky>();
    EXPECT_EQ(Sky::Current(), second);
    first->SetEnabled(false);
    EXPECT_EQ(Sky::Current(), second) << "the newer one stays";
    second->SetEnabled(false);
    EXPECT_EQ(Sky::Current(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Sky::Current(), first);
    // Destroying is carried out during the next step, and it has to clear the record as disabling
    // does.
    Engine::Object::Destroy(first->GetGameObject());
    Step();
    EXPECT_EQ(Sky::Current(), nullptr);
}

TEST_F(SceneCurrentTest, ANewEngineStartsWithoutCurrent) {
    Engine::GameObject::Create("Sky")->AddComponent<Sky>();
    // Restarts the engine by hand while a Sky is still enabled, so its record must not outlive the
    // old engine.
    TearDown();
    SetUp();
    EXPECT_EQ(Sky::Current(), nullptr);
}

} // namespace
