/*
 * Drives the audio manager and its players frame by frame against a running engine, from taking a
 * player out of the pool to its return. Play takes an idle player from an inactive holder object
 * or makes one, and a finished player goes back to the end of that holder on a later frame.
 * Completion, pooling, destruction and fades take effect as frames advance, so the tests step the
 * engine before they check them. Clip lengths and step counts are therefore chosen together at 60
 * frames per second. Volume fades run on the manager for the master volume and on a player for its
 * own.
 */
#include "EngineTest.h"

#include "src/audio/AudioManager.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioPreview.h"
#include "src/audio/AudioSessionUtil.h"
#include "src/audio/VolumeFade.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadTimeRoutines.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using Engine::Asset;
using Engine::AudioClip;
using Engine::AudioListener;
using Engine::AudioSource;
using Engine::GameObject;
using Engine::Ref;
using PelkAudio::AudioManager;
using PelkAudio::AudioManagerState;
using PelkAudio::AudioPlayer;
using testing::ElementsAre;

namespace {

class AudioManagerTest : public Support::EngineTest {
protected:
    // A quiet mono clip; the null device ends it after `seconds` of frames (1/60 s each).
    static Asset<AudioClip> Clip(float seconds, const std::string& name = "clip") {
        // One second is 48000 samples and one frame is 800, so a 0.05 s clip has 2400 samples and
        // lasts three frames.
        return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 48000), 0.25f), 1, 48000);
    }
    // Instance() makes the manager when there is none, so tests need no setup. After Quit it
    // returns null, and this helper must not be used.
    static AudioManager& Manager() { return *AudioManager::Instance(); }
    // Lists the holder's children in sibling order, front first, which is the order in which Play
    // takes them. A child without a player would appear as null.
    static std::vector<AudioPlayer*> Pooled() {
        std::vector<AudioPlayer*> players;
        for (Engine::Transform* child : Manager().AudioPlayerPool()->Children())
            players.push_back(child->GetComponent<AudioPlayer>());
        return players;
    }
    // Being pooled is a matter of parentage alone: the player's parent is the holder.
    static bool IsPooled(AudioPlayer* player) { return player->Transform()->Parent() == Manager().AudioPlayerPool(); }
};

TEST_F(AudioManagerTest, InstanceIsOnePersistentObjectWithListenerAndInactivePool) {
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(AudioManager::Instance(), manager);
    EXPECT_EQ(manager->GetGameObject()->Name(), "AudioManager");
    EXPECT_EQ(manager->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_NE(manager->GetComponent<AudioListener>(), nullptr);

    Engine::Transform* pool = manager->AudioPlayerPool();
    EXPECT_EQ(pool->GetGameObject()->Name(), "AudioPlayerPool");
    EXPECT_EQ(pool->Parent(), manager->Transform());
    // The inactive holder keeps idle players inactive in the hierarchy without switching each of
    // them off.
    EXPECT_FALSE(pool->GetGameObject()->ActiveSelf());
    EXPECT_EQ(manager->AudioPlayerPool(), pool);

    manager->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.4f);
    EXPECT_FLOAT_EQ(manager->Volume(), 0.4f);
}

// A manager placed in a scene is the one found; another one removes its own object; a destroyed instance
// reads as absent and a new one is made.
TEST_F(AudioManagerTest, PlacedManagerIsUsedASecondRemovesItselfAndADestroyedOneIsReplaced) {
    auto* placed = GameObject::Create("Placed")->AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance(), placed);
    // A Ref turns false once its object is destroyed, so it can be tested after the step, where a
    // raw pointer would dangle.
    Ref<GameObject> second = GameObject::Create("Second");
    second->AddComponent<AudioManager>();
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManager::Instance(), placed);

    Engine::Object::Destroy(placed->GetGameObject());
    Step();
    AudioManager* replacement = AudioManager::Instance();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->GetGameObject()->Name(), "AudioManager");
    EXPECT_EQ(Engine::Object::FindObjectsOfType<AudioManager>().size(), 1u);
}

TEST_F(AudioManagerTest, LoadTimeRoutineCreatesTheManagerAfterTheFirstScene) {
    bool existedDuringLoad = true;
    // The callback runs while the first scene loads. The flag starts as true so that a callback
    // that never ran would fail the test, and the search avoids Instance(), which would create the
    // manager itself.
    Host().Boot([&] { existedDuringLoad = Engine::Object::FindObjectOfType<AudioManager>() != nullptr; });
    EXPECT_FALSE(existedDuringLoad);
    EXPECT_NE(Engine::Object::FindObjectOfType<AudioManager>(), nullptr);
}

// Players go back to the end of the pool, so the one that finished first is taken first, whatever the
// order they were made in.
TEST_F(AudioManagerTest, PoolReusesThePlayerIdleLongest) {
    // The player made first gets the longer clip: 0.2 s is 12 frames against 3 for the other. Both
    // end within the 20 steps, but in the opposite order to their creation.
    Ref<AudioPlayer> slow = Manager().Play(Clip(0.2f));
    Ref<AudioPlayer> quick = Manager().Play(Clip(0.05f));
    ASSERT_TRUE(slow && quick);
    EXPECT_NE(slow.Get(), quick.Get());
    Step(20);
    EXPECT_THAT(Pooled(), ElementsAre(quick.Get(), slow.Get()));

    auto* parent = GameObject::Create("Parent")->GetTransform();
    // The parent is moved and scaled so that a player keeping its world placement would show local
    // values other than zero and one.
    parent->SetPosition({5, 2, 0});
    parent->SetLocalScale({2, 2, 2});
    EXPECT_EQ(Manager().Play(Clip(1), parent), quick.Get());
    EXPECT_EQ(quick->Transform()->Parent(), parent);
    EXPECT_EQ(quick->Transform()->LocalPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(quick->Transform()->LocalScale(), Engine::Vector3::One());
    EXPECT_TRUE(quick->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(quick->IsPlaying());

    // The second idle player is taken here, and without a parent argument it goes under the
    // manager. That empties the pool, so the next Play has to make a new player.
    EXPECT_EQ(Manager().Play(Clip(1)), slow.Get());
    EXPECT_EQ(slow->Transform()->Parent(), Manager().Transform());
    AudioPlayer* fresh = Manager().Play(Clip(1));
    EXPECT_NE(fresh, quick.Get());
    EXPECT_NE(fresh, slow.Get());
}

TEST_F(AudioManagerTest, ReusedPlayerHasAResetSourceAndNoOldDelegate) {
    AudioPlayer* player = Manager().Play(Clip(1));
    AudioSource* source = player->Source();
    // Each setting is moved away from the value expected after reuse, so anything left over from
    // the first playback would be seen.
    source->SetVolume(0.3f);
    source->SetPitch(2);
    source->SetLoop(true);
    source->SetPanStereo(-1);
    source->SetSpatialBlend(1);
    source->SetPlayOnAwake(true);
    int oldCalls = 0;
    player->SetPlaybackCompleteDelegate([&](AudioPlayer*) { ++oldCalls; });
    Step(2);
    // Stop ends playback without calling the delegate, and the next step returns the player. It is
    // then the only one in the pool, so the next Play must hand out the same object.
    player->Stop();
    Step();
    ASSERT_TRUE(IsPooled(player));

    const Asset<AudioClip> next = Clip(0.05f, "next");
    ASSERT_EQ(Manager().Play(next), player);
    EXPECT_EQ(source->Clip(), next);
    EXPECT_FLOAT_EQ(source->Volume(), 1);
    EXPECT_FLOAT_EQ(source->Pitch(), 1);
    EXPECT_FALSE(source->Loop());
    EXPECT_FLOAT_EQ(source->PanStereo(), 0);
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 0);
    EXPECT_FALSE(source->PlayOnAwake());
    EXPECT_FALSE(player->DontPool());
    // The three-frame clip runs out within these steps, so its completion would call the old
    // delegate if that were still attached.
    Step(10);
    EXPECT_EQ(oldCalls, 0);
}

// How playback ends: by itself (delegate, then back to the pool), through Stop (no delegate, but back to the
// pool in the next frame, loops included) or through the engine stopping the source (delegate next frame).
TEST_F(AudioManagerTest, PlaybackEndsAndReturnsToThePool) {
    enum class Action { None, PlayerStop, SourceStop };
    struct Case {
        const char* name;
        float seconds;
        bool loop;
        Action action;
        int delegateCalls;
    };
    // The 0.1 s clip is over after 6 frames, well before its 20 steps. The 1 s clips still have 50
    // frames left at step 10, and the 0.05 s loops have wrapped around by then without completing.
    const Case cases[] = {
        {"one-shot runs out", 0.1f, false, Action::None, 1},
        {"one-shot stopped by the player", 1, false, Action::PlayerStop, 0},
        {"loop stopped by the player", 0.05f, true, Action::PlayerStop, 0},
        {"source stopped by the engine", 1, false, Action::SourceStop, 1},
        {"loop stopped by the engine", 0.05f, true, Action::SourceStop, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioPlayer* player = Manager().Play(Clip(c.seconds));
        player->Source()->SetLoop(c.loop);
        std::vector<AudioPlayer*> calls;
        player->SetPlaybackCompleteDelegate([&](AudioPlayer* p) { calls.push_back(p); });
        Step(c.action == Action::None ? 20 : 10);
        // Only the clip that ran out is back in the pool here. A loop that passed its end must
        // still be out.
        EXPECT_EQ(IsPooled(player), c.action == Action::None);
        if (c.action == Action::PlayerStop) player->Stop();
        if (c.action == Action::SourceStop) player->Source()->Stop();
        // After the source is stopped directly, completion is still pending and waits for the next
        // frame. Stopping through the player cancels it at once, and the clip that ran out has
        // already used it up.
        EXPECT_EQ(player->PlaybackCompleteEnabled(), c.action == Action::SourceStop);
        Step();
        EXPECT_TRUE(IsPooled(player));
        // The expected vector holds the player once per expected call, so this checks both the
        // number of calls and the argument passed.
        EXPECT_EQ(calls, std::vector<AudioPlayer*>(static_cast<size_t>(c.delegateCalls), player));
        EXPECT_FALSE(player->PlaybackCompleteEnabled());
    }
}

TEST_F(AudioManagerTest, NothingCompletesWhilePaused) {
    AudioPlayer* player = Manager().Play(Clip(1));
    int calls = 0;
    player->SetPlaybackCompleteDelegate([&](AudioPlayer*) { ++calls; });
    Step(2);
    GetRuntime().SetPaused(true);
    EXPECT_TRUE(player->ApplicationIsPaused());
    // Stopping the source would normally complete on the next frame. Here the completion is held
    // back for ten paused frames and then delivered exactly once, on the first frame after
    // resuming.
    player->Source()->Stop();
    Step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(IsPooled(player));
    // A player taken from the pool while paused knows it too.
    EXPECT_TRUE(Manager().Play(Clip(1))->ApplicationIsPaused());

    GetRuntime().SetPaused(false);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(IsPooled(player));
}

TEST_F(AudioManagerTest, AfterQuitThereIsNoManagerAndCompletingPlayersDestroyTheirObjects) {
    AudioPlayer* player = Manager().Play(Clip(0.05f));
    Ref<GameObject> object = player->GetGameObject();
    GetRuntime().Quit();
    EXPECT_EQ(AudioManager::State(), AudioManagerState::Quit);
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    // Ten frames outlast the three-frame clip. With no manager left to take the player back,
    // completion destroys its object instead.
    for (int i = 0; i < 10; ++i)
        StepWithDelta(FrameDelta);
    EXPECT_FALSE(object);
}

TEST_F(AudioManagerTest, MissingClipOrSourceGivesNullAndNoMessage) {
    EXPECT_EQ(Manager().Play(Asset<AudioClip>()), nullptr);
    // The cast selects the overload that takes a source.
    EXPECT_EQ(Manager().Play(static_cast<AudioSource*>(nullptr)), nullptr);
    auto* bare = GameObject::Create("Bare")->AddComponent<AudioSource>();
    EXPECT_EQ(Manager().Play(bare), nullptr);
    // A source without a clip is turned down before a player is added, so the caller's object
    // stays as it was.
    EXPECT_EQ(bare->GetComponent<AudioPlayer>(), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Warning), 0u);
}

TEST_F(AudioManagerTest, PlacedSourcePlaysThroughAPlayerThatIsNeverPooled) {
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetPlayOnAwake(false);
    music->SetClip(Clip(0.05f));
    music->SetVolume(0.4f);
    music->SetPitch(1.5f);
    // The player is added to the source's own object, which is moved under the manager. Unlike a
    // pooled source, this one keeps the volume and pitch its owner set.
    AudioPlayer* player = Manager().Play(music);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetGameObject(), music->GetGameObject());
    EXPECT_EQ(player->Source(), music);
    EXPECT_TRUE(player->DontPool());
    EXPECT_EQ(player->Transform()->Parent(), Manager().Transform());
    EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(music->Pitch(), 1.5f);
    int calls = 0;
    player->SetPlaybackCompleteDelegate([&](AudioPlayer*) { ++calls; });
    Step(10);
    EXPECT_EQ(calls, 1);
    // Completion calls the delegate but leaves the object in place, with its clip still assigned.
    EXPECT_EQ(player->Transform()->Parent(), Manager().Transform());
    EXPECT_EQ(music->Clip()->Name(), "clip");
}

TEST_F(AudioManagerTest, DestroyedPlayersLeaveThePoolCleanly) {
    Ref<AudioPlayer> first = Manager().Play(Clip(0.05f));
    Ref<AudioPlayer> second = Manager().Play(Clip(0.05f));
    Step(10);
    ASSERT_THAT(Pooled(), ElementsAre(first.Get(), second.Get()));

    // A pooled player whose object is on its way out is passed over, and so is a stray object in the holder.
    Engine::Object::Destroy(first->GetGameObject());
    GameObject::Create("Stray")->GetTransform()->SetParent(Manager().AudioPlayerPool());
    // The stray object has index 2, behind both players. Moving it to the front gives stray,
    // first, second, so Play has to pass over two unusable children before it finds one.
    Manager().AudioPlayerPool()->GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(Manager().Play(Clip(1)), second.Get());
    Step();
    EXPECT_FALSE(first);

    // A player under a caller's object goes with it; the pool carries on.
    auto* caller = GameObject::Create("Caller");
    Ref<AudioPlayer> owned = Manager().Play(Clip(1), caller->GetTransform());
    Engine::Object::Destroy(caller);
    Step();
    EXPECT_FALSE(owned);
    // The player lost with its caller must leave nothing behind: a further Play still works, and
    // its player returns to the pool as usual.
    AudioPlayer* next = Manager().Play(Clip(0.05f));
    ASSERT_NE(next, nullptr);
    Step(10);
    EXPECT_TRUE(IsPooled(next));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// The fade counts frames: TargetFrameRate x duration after the first (60 per second without a target).
TEST_F(AudioManagerTest, MasterVolumeFadeTakesAFixedNumberOfFrames) {
    struct Case {
        int targetFrameRate;
        float duration;
        int frames;
    };
    // A half second at 60 is 30 frames, and targets of -1 and 0 count as 60. One second at 30 is
    // also 30 frames. A duration of zero or below still takes one frame, so completion never
    // happens inside the call itself.
    const Case cases[] = {{60, 0.5f, 30}, {-1, 0.5f, 30}, {0, 0.5f, 30}, {30, 1, 30},
                          {60, 1, 60},    {60, 0, 1},     {60, -2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.targetFrameRate << ", " << c.duration << " s");
        Engine::Application::SetTargetFrameRate(c.targetFrameRate);
        // The volume starts at neither end of the fade, so reading 1 right after the call shows
        // that the start value is applied at once, before a frame has passed.
        AudioListener::SetVolume(0.5f);
        std::vector<AudioPlayer*> calls;
        Manager().FadeVolume(1, 0, c.duration, [&](AudioPlayer* p) { calls.push_back(p); });
        EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);
        float last = 1;
        // Runs one frame fewer than the fade needs, so the callback must still be silent
        // afterwards and the single step below must finish it. One-frame cases skip the loop.
        for (int frame = 1; frame < c.frames; ++frame) {
            Step();
            EXPECT_LE(AudioListener::Volume(), last);
            last = AudioListener::Volume();
            // Only an even frame count has an exact middle: at frame 15 of 30 the volume is half
            // way between 1 and 0.
            if (frame * 2 == c.frames) {
                EXPECT_NEAR(last, 0.5f, 1e-5f);
            }
        }
        EXPECT_TRUE(calls.empty());
        Step();
        EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
        // A master fade belongs to no player, so its callback receives null.
        EXPECT_THAT(calls, ElementsAre(nullptr));
        Step(5);
        EXPECT_EQ(calls.size(), 1u);
    }
}

TEST_F(AudioManagerTest, NewFadeAbandonsTheRunningOneWithoutItsCompletion) {
    Engine::Application::SetTargetFrameRate(60);
    int firstCalls = 0;
    int secondCalls = 0;
    Manager().FadeOut();
    Manager().FadeVolume(1, 0, 0.5f, [&](AudioPlayer*) { ++firstCalls; });
    Step(10);
    const float midway = AudioListener::Volume();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    // A start of -1 means the current volume, so the new fade carries on from where the old one
    // stood, without a jump.
    Manager().FadeVolume(-1, 1, 0.25f, [&](AudioPlayer*) { ++secondCalls; });
    EXPECT_FLOAT_EQ(AudioListener::Volume(), midway);
    // The second fade needs 15 frames and the first had 20 left. Sixty steps would therefore have
    // let the first one complete too, had it still been running.
    Step(60);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);
    EXPECT_EQ(Manager().RunningRoutineCount(), 0u);
}

TEST_F(AudioManagerTest, FadeStartValue) {
    struct Case {
        float from;
        float expected;
    };
    // A negative or NaN start falls back to the current volume of 0.8. Zero is a real start value
    // and must not be treated as missing.
    const Case cases[] = {{-1, 0.8f}, {NAN, 0.8f}, {0, 0}, {0.25f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        AudioListener::SetVolume(0.8f);
        Manager().FadeVolume(c.from, 1, 0.5f);
        EXPECT_FLOAT_EQ(AudioListener::Volume(), c.expected);
    }
    AudioListener::SetVolume(0.8f);
    Manager().FadeOut();
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.8f);
    Step(30);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
    Manager().FadeIn();
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
    // The default fade in lasts 60 frames: after 59 the volume is still below 1, and the next step
    // reaches it. The default fade out above was done within 30.
    Step(59);
    EXPECT_LT(AudioListener::Volume(), 1);
    Step();
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);
}

TEST_F(AudioManagerTest, PlayerFadeGivesThePlayerIsIgnoredWhenInactiveAndEndsOnPlay) {
    AudioPlayer* player = Manager().Play(Clip(2));
    std::vector<AudioPlayer*> calls;
    player->FadeVolume(-1, 0.2f, 0.25f, [&](AudioPlayer* p) { calls.push_back(p); });
    EXPECT_FLOAT_EQ(player->Volume(), 1);
    // A quarter second at 60 per second is 15 frames. The callback of a player's fade receives
    // that player, not null.
    Step(15);
    EXPECT_FLOAT_EQ(player->Volume(), 0.2f);
    EXPECT_THAT(calls, ElementsAre(player));

    player->FadeVolume(0, 1, 0.25f, [&](AudioPlayer* p) { calls.push_back(p); });
    Step(5);
    // Play comes at frame 5 of 15 and ends the fade. The callback count stays at one, and the
    // volume never gets to the target of 1.
    player->Play();
    Step(20);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_LT(player->Volume(), 1);

    auto* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    // The player sits under an inactive parent. Its fade is dropped whole: the start value of 0 is
    // not applied, no routine starts and the callback is not called.
    AudioPlayer* inactive = Manager().Play(Clip(2), hidden->GetTransform());
    inactive->FadeVolume(0, 0.5f, 0.1f, [&](AudioPlayer* p) { calls.push_back(p); });
    EXPECT_FLOAT_EQ(inactive->Volume(), 1);
    EXPECT_EQ(inactive->RunningRoutineCount(), 0u);
    Step(10);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AudioManagerTest, PreviewObjectRemovesItselfAndSessionHooksDoNothing) {
    Ref<GameObject> preview = GameObject::Create("Preview");
    preview->AddComponent<PelkAudio::AudioPreview>();
    EXPECT_TRUE(preview);
    // The preview object is still alive right after the component is added and is gone one frame
    // later.
    Step();
    EXPECT_FALSE(preview);

    PelkAudio::AudioSessionUtil::ConfigureAudioSession();
    PelkAudio::AudioSessionUtil::BeginMicrophoneRecording();
    PelkAudio::AudioSessionUtil::EndMicrophoneRecording();
    EXPECT_EQ(PelkAudio::AudioSessionUtil::HasMicrophoneAccess(), PelkAudio::AudioSessionRecordPermission::Unknown);
}

} // namespace
