/*
 * Proves that the fixture's set-up and tear-down leave no engine state behind, by running two
 * fixtures one after the other inside a single test. The first is snapshotted fresh and then left
 * with objects, a running routine, changed settings and a quit request; the second is snapshotted
 * right after its set-up and compared. The first must be torn down before the second is set up,
 * because both work on the same process-wide state.
 */
#include "EngineTest.h"
#include "Probe.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/routine/NextFrame.h"

namespace {

// A static of the kind the game keeps (a singleton's instance, a quit flag), registered for reset.
int g_GameStatic = 0;
void ResetGameStatic() {
    g_GameStatic = 0;
}
ENGINE_STATIC_RESET(ResetGameStatic);

// Runs the fixture's set-up and tear-down twice in this one process, as consecutive tests do.
class TwoTestsInOneProcess : public Support::EngineTest {
public:
    // Test declares this as pure virtual, so an empty body is needed to create the fixture by
    // hand.
    void TestBody() override {}
};

// Holds plain copies, so the first snapshot stays readable after its runtime is gone.
struct Snapshot {
    size_t objects;
    float timeScale;
    int64_t frames;
    float firstRandom;
    int gameStatic;
    Engine::RuntimePlatform platform;
    int targetFrameRate;
    bool quitting;
    size_t routines;
    std::string dataPath;
};

// Reading the random value advances the shared generator, so call this straight after SetUp;
// otherwise firstRandom is not the first draw.
Snapshot Take(Support::EngineTest& test) {
    return {test.GetRuntime().GameObjectCount(),
            Engine::Time::TimeScale(),
            Engine::Time::FrameCount(),
            Engine::Random::Value(),
            g_GameStatic,
            Engine::Application::Platform(),
            Engine::Application::TargetFrameRate(),
            Engine::Application::IsQuitting(),
            test.GetRuntime().Routines().RunningCount(),
            Engine::Application::PersistentDataPath()};
}

class Looper : public Engine::Behaviour {
public:
    Engine::Routine Loop() {
        // Never finishes, so a routine is still running when the first fixture is torn down.
        for (;;)
            co_await Engine::NextFrame();
    }
};

TEST(Isolation, NothingSurvivesFromOneTestIntoTheNext) {
    TwoTestsInOneProcess first;
    first.SetUp();
    const Snapshot fresh = Take(first);
    // Leave as much behind as a careless test could.
    Engine::GameObject* kept = Engine::GameObject::Create("Kept");
    Engine::Object::DontDestroyOnLoad(kept);
    auto* looper = kept->AddComponent<Looper>();
    looper->StartRoutine(looper->Loop());
    Engine::GameObject::Create("Loose")->AddComponent<Support::Probe>();
    Engine::Time::SetTimeScale(0.25f);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
    Engine::Application::SetTargetFrameRate(30);
    Engine::WallClock::Set(Engine::WallClock::TimePoint{});
    g_GameStatic = 99;
    first.Step(5);
    Engine::Application::Quit();
    // Taken while the object is alive; it must turn empty once tear-down has destroyed the object,
    // instead of dangling.
    Engine::Ref<Engine::GameObject> stale(kept);
    first.TearDown();

    TwoTestsInOneProcess second;
    second.SetUp();
    const Snapshot next = Take(second);
    EXPECT_EQ(next.objects, 0u);
    EXPECT_EQ(next.objects, fresh.objects);
    EXPECT_FLOAT_EQ(next.timeScale, 1.0f);
    EXPECT_EQ(next.frames, 0);
    EXPECT_FLOAT_EQ(next.firstRandom, fresh.firstRandom) << "the shared generator starts from the same seed";
    EXPECT_EQ(next.gameStatic, 0);
    EXPECT_EQ(next.platform, Engine::RuntimePlatform::Android);
    EXPECT_EQ(next.targetFrameRate, -1);
    EXPECT_FALSE(next.quitting);
    EXPECT_EQ(next.routines, 0u);
    EXPECT_FALSE(next.dataPath.empty());
    EXPECT_NE(Engine::WallClock::Now(), Engine::WallClock::TimePoint{});
    EXPECT_FALSE(stale) << "a ref kept from the last test names nothing";
    EXPECT_EQ(Engine::GameObject::Find("Kept"), nullptr);
    second.TearDown();
}

} // namespace
