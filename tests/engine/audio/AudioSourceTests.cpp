/*
 * Tests audio sources through the running engine, from Play and seeking to one-shots, pauses and
 * the listener's master settings. Time moves in two ways: Step runs engine frames of 1/60 s, in
 * which the null device takes 800 output frames, and Render asks the audio system for output
 * frames directly. Both advance what is playing, so even a check of one rendered sample moves the
 * source on slightly. A source's own state answers at once, whereas the count of live voices is
 * read after a step.
 */
#include "AudioTestClips.h"
#include "EngineTest.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <functional>

using Engine::AudioListener;
using Engine::AudioSource;
using Engine::AudioSystem;
using Engine::GameObject;
using Engine::LogType;

namespace {

// A source on an active object, with play-on-awake off so that each test starts it itself.
class AudioSourceTest : public Support::EngineTest {
protected:
    AudioSource* MakeSource(const Engine::Asset<Engine::AudioClip>& clip, const char* name = "source") {
        GameObject* object = GameObject::Create(name);
        auto* source = object->AddComponent<AudioSource>();
        // The object is already active, so the clip is set with automatic play off. The clip may
        // be null, for sources that play only one-shots.
        source->SetPlayOnAwake(false);
        source->SetClip(clip);
        return source;
    }
    // The left and right channel of the first rendered frame.
    std::pair<float, float> RenderFrame() {
        // One frame is two interleaved values, and rendering it also moves playback on by that
        // frame.
        std::vector<float> out = AudioSystem::Get().Render(1);
        return {out[0], out[1]};
    }
    // Frames (1/60 s each) until the source stops; -1 when it still plays after `limit`.
    int FramesUntilStopped(AudioSource* source, int limit) {
        // The step comes before the test, so the result is the number of frames that had to pass.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (!source->IsPlaying()) return frame;
        }
        return -1;
    }
};

// The frame clock drives the null device: a clip ends after length / pitch seconds of unscaled time, whatever
// its own sample rate and whatever the time scale.
TEST_F(AudioSourceTest, AOneTimeClipEndsAfterLengthOverPitch) {
    struct Case {
        const char* name;
        float seconds;
        int frequency;
        float pitch;
        float timeScale;
        int frames;
    };
    // The expected count is seconds / pitch * 60: 1.5 s at pitch 3 gives 30 frames, and 2 s at
    // pitch 10 gives 12. The clip's sample rate and the time scale have no part in it.
    const Case cases[] = {
        {"one second at pitch 2", 1, 48000, 2, 1, 30},
        {"one second at pitch 1", 1, 48000, 1, 1, 60},
        {"22.05 kHz clip at pitch 2", 1, 22050, 2, 1, 30},
        {"half a second at pitch 0.5", 0.5f, 44100, 0.5f, 1, 60},
        {"pitch 3", 1.5f, 48000, 3, 1, 30},
        {"one second at pitch 5", 1, 48000, 5, 1, 12},
        {"pitch 10, the highest", 2, 44100, 10, 1, 12},
        {"time scale 0 does not hold sound", 1, 48000, 2, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Time::SetTimeScale(c.timeScale);
        AudioSource* source = MakeSource(AudioTest::Constant(c.seconds, 0.5f, c.frequency));
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(FramesUntilStopped(source, 200), c.frames);
        // A clip that has ended rewinds to 0 and gives its voice back.
        EXPECT_FLOAT_EQ(source->Time(), 0);
        EXPECT_EQ(AudioSystem::Get().LiveVoiceCount(), 0);
        Engine::Object::DestroyImmediate(source->GetGameObject());
    }
}

TEST_F(AudioSourceTest, PitchZeroHoldsTheClipWithoutEnding) {
    AudioSource* source = MakeSource(AudioTest::Constant(0.1f));
    source->SetPitch(0);
    source->Play();
    // Half a second passes for a clip of 0.1 s, yet the position does not move.
    Step(30);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), 0);
    source->SetPitch(1);
    // The whole clip is still ahead: 0.1 s is 6 frames.
    EXPECT_EQ(FramesUntilStopped(source, 20), 6);
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingAndWrapsTime) {
    AudioSource* source = MakeSource(AudioTest::Ramp(48000));
    source->SetLoop(true);
    source->Play();
    Step(90); // 1.5 s of a 1 s clip
    EXPECT_TRUE(source->IsPlaying());
    // 90 steps of 800 frames are 72000, which wraps at 48000 to sample 24000, or 0.5 s.
    EXPECT_NEAR(source->Time(), 0.5f, 1e-4f);
    EXPECT_EQ(source->TimeSamples(), 24000);
    // The ramp's value grows with the position, so the sample shows where playback stands: 24000 /
    // 48000 = 0.5.
    EXPECT_NEAR(RenderFrame().first, 0.5f, 1e-4f);
    // Turning looping off lets the current pass end.
    source->SetLoop(false);
    // The rendered frame left the position at 24001. The 23999 samples that remain need 29 full
    // steps and part of a thirtieth.
    EXPECT_EQ(FramesUntilStopped(source, 60), 30);
}

TEST_F(AudioSourceTest, StopAndDeactivationClearIsPlaying) {
    struct Case {
        const char* name;
        std::function<void(AudioSource*)> act;
    };
    // All five ways must act like Stop, whether they touch the source, its object or an object
    // above it.
    const Case cases[] = {
        {"Stop", [](AudioSource* s) { s->Stop(); }},
        {"object deactivated", [](AudioSource* s) { s->GetGameObject()->SetActive(false); }},
        {"parent deactivated", [](AudioSource* s) { s->GetTransform()->Parent()->GetGameObject()->SetActive(false); }},
        {"source disabled", [](AudioSource* s) { s->SetEnabled(false); }},
        {"reparented under an inactive object",
         [](AudioSource* s) {
             GameObject* hidden = GameObject::Create("hidden");
             hidden->SetActive(false);
             s->GetTransform()->SetParent(hidden->GetTransform());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("parent");
        AudioSource* source = MakeSource(AudioTest::Ramp(48000));
        source->GetTransform()->SetParent(parent->GetTransform());
        source->SetLoop(true);
        source->Play();
        // With a one-shot beside the looping clip, each case has to end two voices, and neither is
        // near its end after 10 frames.
        source->PlayOneShot(AudioTest::Constant(1));
        Step(10);
        ASSERT_TRUE(source->IsPlaying());
        c.act(source);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_FLOAT_EQ(source->Time(), 0);
        // The source reads as stopped at once; the step gives the audio system a frame to release
        // the voices before they are counted.
        Step();
        EXPECT_EQ(AudioSystem::Get().LiveVoiceCount(), 0);
        EXPECT_FLOAT_EQ(RenderFrame().first, 0);
        // After the reparenting case the object is no longer under `parent` and has to be
        // destroyed by itself. The reference is used because in the other cases the object goes
        // with its parent.
        Engine::Ref<GameObject> own(source->GetGameObject());
        Engine::Object::DestroyImmediate(parent);
        Engine::Object::DestroyImmediate(own.Get());
    }
}

TEST_F(AudioSourceTest, EnablingPlaysFromTheStartWhenPlayOnAwakeIsSet) {
    auto clip = AudioTest::Ramp(48000);
    GameObject* object = GameObject::Create("music");
    // Inactive while it is set up, so that the source is first enabled when it already has its
    // clip.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(clip);
    EXPECT_FALSE(source->IsPlaying());
    // Automatic play was not set in this test, so this also shows that it is on by default.
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    Step(30);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    // Playback had reached 0.5 s before the object was switched off; enabling it again starts over
    // and does not resume.
    EXPECT_FLOAT_EQ(source->Time(), 0);
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceFreesItsVoice) {
    AudioSource* source = MakeSource(AudioTest::Constant(1));
    source->Play();
    Step();
    // The source is not stopped first: destroying its object alone has to free the voice.
    Engine::Object::Destroy(source->GetGameObject());
    Step(2);
    EXPECT_EQ(AudioSystem::Get().LiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, MasterVolumeScalesTheRenderedSamples) {
    AudioSource* source = MakeSource(AudioTest::Tone(1, 440));
    source->SetVolume(0.8f);
    source->Play();
    std::vector<float> full = AudioSystem::Get().Render(400);
    // Stopping and playing again rewinds the clip, so both renders cover the same 400 frames and
    // can be compared sample by sample.
    source->Stop();
    source->Play();
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
    std::vector<float> half = AudioSystem::Get().Render(400);
    ASSERT_EQ(full.size(), half.size());
    float peak = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        EXPECT_FLOAT_EQ(half[i], full[i] * 0.5f) << "sample " << i;
        peak = std::max(peak, std::abs(full[i]));
    }
    // Two silent buffers would pass the loop above, so the peak is checked too. At volume 0.8, a
    // peak of 0.48 means a tone of amplitude 0.6.
    EXPECT_NEAR(peak, 0.48f, 1e-3f);
    // Values outside 0 to 1 are clamped: 3 becomes 1 and -1 becomes 0.
    AudioListener::SetVolume(3);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);
    AudioListener::SetVolume(-1);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
    AudioListener::SetVolume(std::nanf(""));
    // A value that is not a number is refused with an error and the volume stays at the 0 set
    // before. The clamped values above logged no such error, hence the count of one.
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
    EXPECT_EQ(CountLogs(LogType::Error, "master volume"), 1u);
}

TEST_F(AudioSourceTest, PanMovesEnergyBetweenChannels) {
    struct Case {
        float pan;
        float left, right;
    };
    // The clip is a constant 0.5. At pan -0.5 the right side is scaled by 0.5 to 0.25 and the left
    // is unchanged; pan 4 must act like 1.
    const Case cases[] = {{-1, 0.5f, 0},       {-0.5f, 0.5f, 0.25f}, {0, 0.5f, 0.5f},
                          {0.5f, 0.25f, 0.5f}, {1, 0, 0.5f},         {4, 0, 0.5f}};
    AudioSource* source = MakeSource(AudioTest::Constant(1));
    source->SetLoop(true);
    source->Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan);
        source->SetPanStereo(c.pan); // applies to what already plays
        auto [left, right] = RenderFrame();
        EXPECT_FLOAT_EQ(left, c.left);
        EXPECT_FLOAT_EQ(right, c.right);
    }
    // The pan of 4 from the last case reads back clamped.
    EXPECT_FLOAT_EQ(source->PanStereo(), 1);
}

TEST_F(AudioSourceTest, VolumeMuteAndPitchApplyToWhatPlays) {
    AudioSource* source = MakeSource(AudioTest::Constant(1));
    source->Play();
    source->SetVolume(0.5f);
    // The clip's level of 0.5 times the volume of 0.5.
    EXPECT_FLOAT_EQ(RenderFrame().first, 0.25f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(RenderFrame().first, 0);
    // Mute silences the voice but does not stop it.
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(false);
    source->SetPitch(2.5f);
    // Earlier renders have already moved the position, so only the difference is compared: 100
    // output frames at pitch 2.5 read 250 samples.
    const int before = source->TimeSamples();
    AudioSystem::Get().Render(100);
    EXPECT_EQ(source->TimeSamples() - before, 250);
    source->SetPitch(11);
    // A pitch above the highest is clamped to 10, while a volume that is not a number is refused
    // and the old one kept.
    EXPECT_FLOAT_EQ(source->Pitch(), 10);
    source->SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_EQ(CountLogs(LogType::Error, "volume must be a number"), 1u);
}

TEST_F(AudioSourceTest, SeekingSetsTime) {
    auto clip = AudioTest::Ramp(48000);
    AudioSource* source = MakeSource(clip);
    // Stopped: the position is where the next Play starts.
    source->SetTime(0.25f);
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);
    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);
    // The first frame rendered is the seek target itself, not the one after it.
    EXPECT_NEAR(RenderFrame().first, 0.25f, 1e-6f);
    // Playing: the seek reads back at once, before the mixer has applied it, and playback goes on from there.
    source->SetTimeSamples(36000);
    EXPECT_EQ(source->TimeSamples(), 36000);
    Step();
    // One step of 800 frames on from 36000.
    EXPECT_EQ(source->TimeSamples(), 36800);
    EXPECT_NEAR(RenderFrame().first, 36800.0f / 48000, 1e-6f);
    // Play while playing starts over; Stop rewinds.
    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), 0);
    Step(6);
    // Six steps are 4800 samples, counted from the new start and not from the seek.
    EXPECT_NEAR(source->Time(), 0.1f, 1e-6f);
    source->Stop();
    EXPECT_FLOAT_EQ(source->Time(), 0);
}

TEST_F(AudioSourceTest, SeeksOutsideTheClipAreRefused) {
    AudioSource* source = MakeSource(AudioTest::Ramp(4800));
    // 0.05 s is sample 2400 of 4800, a place that none of the refused seeks may change.
    source->SetTime(0.05f);
    struct Case {
        const char* name;
        std::function<void(AudioSource*)> act;
    };
    const Case cases[] = {
        {"negative time", [](AudioSource* s) { s->SetTime(-0.5f); }},
        {"time past the end", [](AudioSource* s) { s->SetTime(0.2f); }},
        {"time not a number", [](AudioSource* s) { s->SetTime(std::nanf("")); }},
        {"negative samples", [](AudioSource* s) { s->SetTimeSamples(-1); }},
        {"samples past the end", [](AudioSource* s) { s->SetTimeSamples(4801); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLogs();
        c.act(source);
        EXPECT_EQ(CountLogs(LogType::Error), 1u);
        EXPECT_EQ(source->TimeSamples(), 2400);
    }
    // Without a clip there is no valid position, so even a seek to 0 is an error.
    source->SetClip(nullptr);
    source->SetTime(0);
    EXPECT_EQ(CountLogs(LogType::Error, "without a clip"), 1u);
}

TEST_F(AudioSourceTest, PlayOneShotOverlaps) {
    auto shot = AudioTest::Constant(0.5f, 0.25f);
    // There is no clip at all, so IsPlaying answers for the one-shots alone.
    AudioSource* source = MakeSource(nullptr);
    source->PlayOneShot(shot);
    Step(15);
    source->PlayOneShot(shot, 2);
    EXPECT_TRUE(source->IsPlaying());
    // 0.25 from the first shot plus 0.25 * 2 from the second, whose volume scale may exceed 1.
    EXPECT_FLOAT_EQ(RenderFrame().first, 0.75f);
    source->SetVolume(0.5f); // the source's volume covers its one-shots
    EXPECT_FLOAT_EQ(RenderFrame().first, 0.375f);
    EXPECT_EQ(AudioSystem::Get().LiveVoiceCount(), 2);
    Step(15); // the first ends
    EXPECT_TRUE(source->IsPlaying());
    // Only the second shot is left: 0.25 * 2 * 0.5.
    EXPECT_FLOAT_EQ(RenderFrame().first, 0.25f);
    // The second shot started 15 frames after the first and lasts 30, so 15 remain.
    EXPECT_EQ(FramesUntilStopped(source, 60), 15);

    // One-shots play over the clip without touching its position.
    source->SetClip(AudioTest::Ramp(48000));
    source->Play();
    source->PlayOneShot(shot);
    source->PlayOneShot(shot);
    Step(6);
    EXPECT_NEAR(source->Time(), 0.1f, 1e-6f);
    // One voice for the clip and one for each of the two shots.
    EXPECT_EQ(AudioSystem::Get().LiveVoiceCount(), 3);
    // Stop ends the one-shots along with the clip.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    Step();
    EXPECT_EQ(AudioSystem::Get().LiveVoiceCount(), 0);

    source->PlayOneShot(nullptr);
    EXPECT_EQ(CountLogs(LogType::Error, "null clip"), 1u);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseResumes) {
    AudioSource* source = MakeSource(AudioTest::Ramp(48000));
    source->Play();
    Step(6);
    source->Pause();
    // A source paused by itself reads as not playing, unlike one held by the global pauses tested
    // below.
    EXPECT_FALSE(source->IsPlaying());
    Step(30);
    // The half second spent paused adds nothing to the 0.1 s played before.
    EXPECT_NEAR(source->Time(), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(RenderFrame().first, 0);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Step(6);
    EXPECT_NEAR(source->Time(), 0.2f, 1e-6f);
}

// The application pause and the listener pause silence the output and hold every voice; sources still
// read as playing, and nothing ends while paused.
TEST_F(AudioSourceTest, GlobalPausesHoldTheOutput) {
    struct Case {
        const char* name;
        std::function<void(bool)> pause;
    };
    const Case cases[] = {
        {"application", [this](bool paused) { GetRuntime().SetPaused(paused); }},
        {"listener", [](bool paused) { AudioListener::SetPaused(paused); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* source = MakeSource(AudioTest::Constant(0.5f));
        source->Play();
        Step(15);
        // Output captured earlier is dropped, so the buffer holds just what the paused device
        // receives.
        AudioSystem::Get().GetNullDevice()->ClearCaptured();
        AudioSystem::Get().GetNullDevice()->SetCapturing(true);
        c.pause(true);
        EXPECT_TRUE(AudioSystem::Get().IsOutputPaused());
        Step(60);
        EXPECT_TRUE(source->IsPlaying());
        // 15 frames of the half-second clip were played before the pause, and the 60 paused ones
        // leave it at 0.25 s.
        EXPECT_NEAR(source->Time(), 0.25f, 1e-6f);
        const std::vector<float>& captured = AudioSystem::Get().GetNullDevice()->Captured();
        // The device is still fed while paused: 60 steps of 800 frames with two channels give
        // 96000 values, all of them silence.
        EXPECT_EQ(captured.size(), 60u * 800 * 2);
        for (float sample : captured)
            ASSERT_EQ(sample, 0);
        c.pause(false);
        // The remaining quarter of a second takes its full 15 frames, so the pause cost the clip
        // nothing.
        EXPECT_EQ(FramesUntilStopped(source, 60), 15);
        AudioSystem::Get().GetNullDevice()->SetCapturing(false);
        Engine::Object::DestroyImmediate(source->GetGameObject());
    }
}

TEST_F(AudioSourceTest, PlayOnAnInactiveSourceWarnsAndDoesNothing) {
    AudioSource* source = MakeSource(AudioTest::Constant(1));
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(AudioTest::Constant(1));
    EXPECT_FALSE(source->IsPlaying());
    // One warning from Play and one from PlayOneShot.
    EXPECT_EQ(CountLogs(LogType::Warning, "disabled or its object is inactive"), 2u);
    source->SetEnabled(true);
    source->SetClip(nullptr);
    // Enabled again but without a clip, the source has nothing to play and stays stopped.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ACloneCopiesSettingsButNotPlayback) {
    AudioSource* source = MakeSource(AudioTest::Constant(1));
    source->SetVolume(0.3f);
    source->SetPitch(1.5f);
    source->SetPanStereo(-0.5f);
    source->SetSpatialBlend(0.7f);
    source->SetLoop(true);
    source->SetMute(true);
    source->Play();
    auto* clone = Engine::Object::Instantiate(source);
    EXPECT_EQ(clone->Clip(), source->Clip());
    EXPECT_FLOAT_EQ(clone->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(clone->Pitch(), 1.5f);
    EXPECT_FLOAT_EQ(clone->PanStereo(), -0.5f);
    EXPECT_FLOAT_EQ(clone->SpatialBlend(), 0.7f);
    EXPECT_TRUE(clone->Loop());
    EXPECT_TRUE(clone->Mute());
    // Automatic play is copied as off, so enabling the clone does not start it.
    EXPECT_FALSE(clone->PlayOnAwake());
    EXPECT_FALSE(clone->IsPlaying());
    clone->Stop(); // must not stop the original's voice
    Step();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, WhenEveryVoiceIsBusyPlayWarnsAndTheOthersGoOn) {
    // The level is very low so that the sum of all voices stays below the clamp at 1 and can be
    // measured at the end.
    auto clip = AudioTest::Constant(1, 0.001f);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < Engine::AudioMixer::MaxVoices; ++i) {
        sources.push_back(MakeSource(clip));
        sources.back()->Play();
    }
    AudioSource* extra = MakeSource(clip);
    extra->Play();
    EXPECT_FALSE(extra->IsPlaying());
    EXPECT_EQ(CountLogs(LogType::Warning, "audio voices are playing"), 1u);
    sources.front()->Stop();
    // The stopped voice gets a step to be released before the extra source asks for it.
    Step();
    extra->Play();
    EXPECT_TRUE(extra->IsPlaying());
    // With one source stopped and another in its place every voice is busy again: 128 voices of
    // 0.001 add up to 0.128.
    EXPECT_NEAR(RenderFrame().first, 0.128f, 1e-5f);
}

// Sources started in the same frame start on the same output frame, so looping tracks run in step.
TEST_F(AudioSourceTest, SourcesStartedTogetherRunInStep) {
    AudioSource* a = MakeSource(AudioTest::Ramp(48000), "a");
    AudioSource* b = MakeSource(AudioTest::Ramp(48000), "b");
    a->SetLoop(true);
    b->SetLoop(true);
    a->Play();
    Step(20);
    b->Play();
    // No step lies between reading one position and setting the other, so both stand at sample
    // 16000, 20 steps of 800, when the engine moves on.
    b->SetTimeSamples(a->TimeSamples());
    Step(100);
    EXPECT_EQ(a->TimeSamples(), b->TimeSamples());
}

TEST_F(AudioSourceTest, EachEngineStartsWithDefaultListenerSettings) {
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);
    EXPECT_FALSE(AudioListener::IsPaused());
    EXPECT_FALSE(AudioSystem::Get().IsUsingSdlDevice());
    // These changes are left in place at the end, so an engine started later in the same process,
    // as when the test is repeated, passes the checks above only if the settings were reset.
    AudioListener::SetVolume(0.2f);
    AudioListener::SetPaused(true);
}

} // namespace
