/*
 * Steps frame-driven behaviours through their whole run and compares the transform, texture or
 * event count with worked-out values. The bounce, pulse and jiggle tests trigger a motion, advance
 * a fixed number of frames and check where it stands and whether it has stopped. The sky test
 * reads the baked colour ramp back pixel by pixel and checks what the renderer is given. The shake
 * tests feed in acceleration by hand, and the last test covers type registration and default
 * values.
 */
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Type.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "src/utils/BounceScaleBehaviour.h"
#include "src/utils/JiggleRotationBehaviour.h"
#include "src/utils/PulseScaleBehaviour.h"
#include "src/utils/ShakeDetector.h"
#include "src/utils/SkyGradient.h"

#include <algorithm>
#include <cmath>

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using namespace PelkUtils;

namespace {

class MotionBehaviourTest : public Support::EngineTest {};

void ExpectScale(const Engine::Transform* transform, float expected) {
    const Vector3 scale = transform->LocalScale();
    EXPECT_NEAR(scale.x, expected, 1e-4f);
    EXPECT_NEAR(scale.y, expected, 1e-4f);
    EXPECT_NEAR(scale.z, expected, 1e-4f);
}

// A bounce that waits for its trigger, on an object at rest scale 2.
BounceScaleBehaviour* MakeBounce() {
    GameObject* object = GameObject::Create("Bouncer");
    object->GetTransform()->SetLocalScale({2, 2, 2});
    auto* bounce = object->AddComponent<BounceScaleBehaviour>();
    // Switched off, so that it does not start running by itself; Trigger switches it on again.
    bounce->SetEnabled(false);
    return bounce;
}

TEST_F(MotionBehaviourTest, BounceSquashesOvershootsAndSettlesAfterItsDuration) {
    BounceScaleBehaviour* bounce = MakeBounce();
    bounce->Trigger();
    // The default amplitude of 30 percent is taken off the rest scale at once, before any frame: 2
    // * (1 - 0.3) = 1.4.
    ExpectScale(bounce->GetTransform(), 1.4f);
    EXPECT_TRUE(bounce->Enabled());

    float largest = 0;
    // Runs frames 1 to 59 only, so the single Step after the loop is frame 60, the last of the
    // default duration.
    for (int frame = 1; frame < 60; ++frame) {
        Step();
        largest = std::max(largest, bounce->GetTransform()->LocalScale().x);
    }
    EXPECT_GT(largest, 2.0f) << "the spring overshoots the rest scale";
    EXPECT_TRUE(bounce->Enabled()) << "59 frames in, still springing";
    EXPECT_NE(bounce->GetTransform()->LocalScale().x, 2.0f);
    Step();
    // Compared exactly, because the last frame must put back the stored rest scale itself and not
    // the spring's nearly settled value.
    EXPECT_EQ(bounce->GetTransform()->LocalScale(), Vector3(2, 2, 2)) << "snaps home at frame 60";
    EXPECT_FALSE(bounce->Enabled());
}

TEST_F(MotionBehaviourTest, BounceEdgeCases) {
    BounceScaleBehaviour* flat = MakeBounce();
    flat->AmplitudeInPercent = 0;
    flat->Trigger();
    Step(59);
    EXPECT_TRUE(flat->Enabled()) << "amplitude 0 still runs its frames";
    ExpectScale(flat->GetTransform(), 2.0f);
    Step();
    EXPECT_FALSE(flat->Enabled());

    BounceScaleBehaviour* again = MakeBounce();
    again->Trigger();
    Step(30);
    // Triggered in mid-spring. The rest scale has to remain 2 and not be read again from the
    // current scale, or repeated triggers would make the object drift in size.
    again->Trigger();
    EXPECT_EQ(again->FrameCount, 0);
    ExpectScale(again->GetTransform(), 1.4f); // squashes again from the rest scale
    Step(59);
    EXPECT_TRUE(again->Enabled());
    Step();
    EXPECT_FALSE(again->Enabled());

    BounceScaleBehaviour* runaway = MakeBounce();
    // Init and a direct enable stand in for Trigger, which would set FrameCount back to 0 and undo
    // the next line.
    runaway->Init();
    runaway->FrameCount = 61;
    runaway->SetEnabled(true);
    Step(100);
    EXPECT_TRUE(runaway->Enabled()) << "past its duration it never stops by itself";
}

TEST_F(MotionBehaviourTest, PulseFollowsASineOverItsPeriod) {
    GameObject* object = GameObject::Create("Pulse");
    auto* pulse = object->AddComponent<PulseScaleBehaviour>();
    // Frames since the previous row, not since the start: the rows are checked at frames 15, 45
    // and 60, which are the top, the bottom and the end of one sine over 60 frames.
    struct Case {
        int frames;
        float scale;
    } cases[] = {{15, 1.1f}, {30, 0.9f}, {15, 1.0f}};
    for (const Case& c : cases) {
        Step(c.frames);
        ExpectScale(object->GetTransform(), c.scale);
    }
    EXPECT_EQ(pulse->FrameCount, 0) << "frame 60 is frame 0 again";

    // Stops partway through the swing, so that the reset to frame 0 and scale 1 by Trigger can be
    // seen.
    Step(7);
    pulse->Trigger();
    EXPECT_EQ(pulse->FrameCount, 0);
    ExpectScale(object->GetTransform(), 1.0f);
}

TEST_F(MotionBehaviourTest, PulseWithoutAPeriodStopsWithAnError) {
    auto* pulse = GameObject::Create("Pulse")->AddComponent<PulseScaleBehaviour>();
    pulse->PeriodInFrames = 0;
    // Two frames but just one error: the behaviour disables itself on the first, so the message
    // does not repeat each frame.
    Step(2);
    EXPECT_FALSE(pulse->Enabled());
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "PeriodInFrames"), 1u);
}

class RecordingJiggle : public JiggleRotationBehaviour {
public:
    std::vector<float> written;
    // Notes each angle the jiggle writes and then passes it on, so the object still turns. This
    // works because the jiggle writes its angle through this virtual method.
    void SetRotation(float degrees) override {
        written.push_back(degrees);
        JiggleRotationBehaviour::SetRotation(degrees);
    }
};

TEST_F(MotionBehaviourTest, JiggleWrapsItsAngleAndReturnsToTheStart) {
    GameObject* object = GameObject::Create("Jiggle");
    // Starting at 179 makes the 5 degree swing cross 180, where the angle has to wrap to the
    // negative side.
    object->GetTransform()->SetLocalEulerAngles({10, 20, 179});
    auto* jiggle = object->AddComponent<RecordingJiggle>();
    jiggle->Trigger();
    EXPECT_TRUE(jiggle->IsJiggling());
    jiggle->Trigger();
    EXPECT_EQ(jiggle->RunningRoutineCount(), 1u) << "a trigger while jiggling is ignored";

    // The wobble of 0.75 s takes 45 frames at 60 a second, so 50 steps go past its end.
    Step(50); // 0.75 s of wobble and then some
    EXPECT_FALSE(jiggle->IsJiggling());
    // Keeps the range check below from passing on an empty or very short list.
    ASSERT_GT(jiggle->written.size(), 40u);
    for (float degrees : jiggle->written) {
        EXPECT_GT(degrees, -180.0f);
        EXPECT_LE(degrees, 180.0f);
    }
    // Angles past 180 are written as negative, and the further past they are, the larger the
    // negative number: 181 is -179 and 184 is -176. The largest negative value is therefore the
    // top of the swing.
    float topOfSwing = -180.0f;
    for (float degrees : jiggle->written)
        if (degrees < 0) topOfSwing = std::max(topOfSwing, degrees);
    EXPECT_NEAR(topOfSwing, -176.0f, 0.1f) << "the top of the swing, 184, is written as -176";
    EXPECT_NEAR(jiggle->written.back(), 179.0f, 1e-3f);
    // The jiggle may only touch z; the other two angles must come through unchanged.
    const Vector3 angles = object->GetTransform()->LocalEulerAngles();
    EXPECT_NEAR(angles.x, 10, 1e-3f);
    EXPECT_NEAR(angles.y, 20, 1e-3f);
}

TEST_F(MotionBehaviourTest, DisablingAJiggleRestoresTheStartAngleAtOnce) {
    GameObject* object = GameObject::Create("Jiggle");
    object->GetTransform()->SetLocalEulerAngles({0, 0, 30});
    auto* jiggle = object->AddComponent<JiggleRotationBehaviour>();
    jiggle->Trigger();
    Step(3);
    EXPECT_GT(std::abs(jiggle->Rotation() - 30.0f), 1.0f);
    // Disabling in mid-swing has to end the routine and put the start angle back in the same call,
    // as no further frame is stepped here.
    jiggle->SetEnabled(false);
    EXPECT_FALSE(jiggle->IsJiggling());
    EXPECT_NEAR(jiggle->Rotation(), 30.0f, 1e-3f);
    EXPECT_EQ(jiggle->RunningRoutineCount(), 0u);
}

Engine::Gradient Ramp(const Color& from, const Color& to) {
    Engine::Gradient gradient;
    // The first list holds colours with their times, the second alpha values with theirs; alpha
    // stays at 1 all the way.
    gradient.SetKeys({{from, 0}, {to, 1}}, {{1, 0}, {1, 1}});
    return gradient;
}

TEST_F(MotionBehaviourTest, SkyGradientBakesOneColumnPerGradient) {
    GameObject* object = GameObject::Create("Sky");
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    auto* sky = object->AddComponent<SkyGradient>();
    // Has to be set before the first Step, which bakes the ramp from this list.
    sky->GradientColors() = {Ramp(Color(1, 0, 0, 1), Color(0, 0, 1, 1)), Ramp(Color(0, 0, 0, 1), Color(1, 1, 1, 1)),
                             Ramp(Color(0, 1, 0, 1), Color(0, 1, 0, 1))};
    Step();
    const Engine::Asset<Engine::Texture2D>& ramp = sky->ColorRamp();
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->Width(), 3);
    // The rows run along the gradient. Row 0 is its start and row 127 its end, as the texels below
    // show.
    EXPECT_EQ(ramp->Height(), SkyGradient::GRADIENT_MAX_COLORS);
    EXPECT_EQ(ramp->GetFilterMode(), Engine::FilterMode::Bilinear);
    EXPECT_EQ(ramp->GetWrapMode(), Engine::TextureWrapMode::Clamp);
    struct Texel {
        int x, y;
        Engine::Color32 color;
    } texels[] = {
        {0, 0, {255, 0, 0, 255}},       {0, 127, {0, 0, 255, 255}}, {1, 0, {0, 0, 0, 255}},
        {1, 127, {255, 255, 255, 255}}, {2, 64, {0, 255, 0, 255}},
    };
    for (const Texel& t : texels)
        EXPECT_EQ(Engine::Color32(ramp->GetPixel(t.x, t.y)), t.color) << t.x << "," << t.y;
    // Row 64 of 0 to 127 stands for time 64 / 127, about 0.504. The tolerance of 1/255 is one step
    // of an 8-bit colour channel.
    const Color middle = ramp->GetPixel(1, 64);
    EXPECT_NEAR(middle.r, 64.0f / 127.0f, 1.0f / 255.0f);

    const Engine::MaterialPropertyBlock& block = renderer->PropertyBlock();
    EXPECT_EQ(block.GetTexture(SkyGradient::MainTexProperty), ramp);
    EXPECT_EQ(block.GetFloat(SkyGradient::ProgressProperty), 0.0f);

    struct ProgressCase {
        float set, read;
    } progress[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}};
    // Values outside 0 to 1 are limited, and the renderer's property block has to receive the
    // limited number, not the one passed in.
    for (const ProgressCase& p : progress) {
        sky->SetProgress(p.set);
        EXPECT_EQ(sky->Progress(), p.read);
        EXPECT_EQ(renderer->PropertyBlock().GetFloat(SkyGradient::ProgressProperty), p.read);
    }
    // Comparisons with NaN are false, so plain limiting by comparison may let it through. Progress
    // has to be 0 afterwards, with one error logged.
    sky->SetProgress(std::nanf(""));
    EXPECT_EQ(sky->Progress(), 0.0f);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "not a number"), 1u);

    // Keeps the raw pointer, so that reuse can be told apart from a new texture with equal
    // contents.
    const Engine::Texture2D* before = ramp.get();
    sky->CreateColorRamp();
    EXPECT_EQ(sky->ColorRamp().get(), before) << "a ramp of the right size is reused";
    // One gradient fewer means the old width of 3 no longer fits, so the next bake has to give a
    // texture of width 2.
    sky->GradientColors().pop_back();
    sky->CreateColorRamp();
    EXPECT_EQ(sky->ColorRamp()->Width(), 2);
}

TEST_F(MotionBehaviourTest, SkyGradientDefaultsAndMissingRenderer) {
    auto* bare = GameObject::Create("No renderer")->AddComponent<SkyGradient>();
    // Without a renderer no ramp is baked, yet the progress is still stored and can be read back.
    Step();
    EXPECT_EQ(bare->ColorRamp(), nullptr);
    bare->SetProgress(0.5f);
    EXPECT_EQ(bare->Progress(), 0.5f);

    GameObject* object = GameObject::Create("Sky");
    object->AddComponent<Engine::MeshRenderer>();
    auto* sky = object->AddComponent<SkyGradient>();
    Step();
    ASSERT_NE(sky->ColorRamp(), nullptr);
    EXPECT_EQ(sky->ColorRamp()->Width(), 1) << "an empty list gets black to white";
    EXPECT_EQ(Engine::Color32(sky->ColorRamp()->GetPixel(0, 0)), Engine::Color32(0, 0, 0, 255));
    EXPECT_EQ(Engine::Color32(sky->ColorRamp()->GetPixel(0, 127)), Engine::Color32(255, 255, 255, 255));
}

class ShakeTest : public Support::EngineTest {
protected:
    ShakeDetector* MakeDetector() {
        auto* detector = GameObject::Create("Shake")->AddComponent<ShakeDetector>();
        // Each detector made by this helper counts into the same m_Shakes, which is why the tests
        // destroy one before they make the next.
        detector->ShakeDetected().Add([this](ShakeDetector*) { ++m_Shakes; });
        // This first frame lets the filter start from the acceleration set beforehand. Set the
        // resting value before calling this method, or the later change would itself look like a
        // jump.
        Step();
        return detector;
    }
    int m_Shakes = 0;
};

TEST_F(ShakeTest, StrongShakeRaisesWhileItLasts) {
    Engine::Input::SetAcceleration({0, 0, -1});
    ShakeDetector* first = MakeDetector();
    EXPECT_FLOAT_EQ(first->LowPassFilterFactor(), 1.0f / 60.0f);
    EXPECT_EQ(first->LowPassValue(), Vector3(0, 0, -1));
    EXPECT_FLOAT_EQ(first->ShakeAllowance(), 5.0f);
    Engine::Object::DestroyImmediate(first->GetGameObject());

    // A sudden jump held still: it counts while it stays at least sqrt(5) g away from the filtered value.
    struct Case {
        // The allowance of 5 is compared with the squared distance, and the filter closes 1/60 of
        // the gap each frame. For 2.2 the square is 4.84, too small from the start. For 2.3 the
        // gap is about 2.26 after one frame (5.1 squared) and 2.22 after two (4.9), so it counts
        // once. A jump of 3 stays above the limit for 17 frames.
        float jump;
        int shakes;
    } cases[] = {{2.2f, 0}, {2.3f, 1}, {3.0f, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jump);
        Engine::Input::SetAcceleration({0, 0, -1});
        m_Shakes = 0;
        ShakeDetector* detector = MakeDetector();
        Engine::Input::SetAcceleration({c.jump, 0, -1});
        Step(120);
        EXPECT_EQ(m_Shakes, c.shakes);
        Engine::Object::DestroyImmediate(detector->GetGameObject());
    }
}

TEST_F(ShakeTest, SlowTiltDoesNotCount) {
    Engine::Input::SetAcceleration({0, 0, -1});
    MakeDetector();
    for (int frame = 0; frame <= 180; ++frame) {
        // Half a degree per frame turns gravity through 90 degrees in 180 frames. Both the reading
        // and the filtered value stay within length 1, so they are at most 2 apart, below the
        // limit of about 2.24.
        const float angle = frame * 0.5f * Engine::Mathf::Deg2Rad;
        Engine::Input::SetAcceleration({std::sin(angle), 0, -std::cos(angle)});
        Step();
    }
    EXPECT_EQ(m_Shakes, 0);
}

TEST_F(MotionBehaviourTest, RegisteredWithTheirAuthoringDefaults) {
    GameObject* object = GameObject::Create("Authored");
    for (const char* name : {"PelkUtils.BounceScaleBehaviour", "PelkUtils.JiggleRotationBehaviour",
                             "PelkUtils.PulseScaleBehaviour", "PelkUtils.SkyGradient", "PelkUtils.ShakeDetector"})
        EXPECT_NE(Engine::TypeRegistry::AddComponent(object, name), nullptr) << name;
    // Creates a bare instance by its registered name, with no game object. The static_cast below
    // does no checking, so the name and the class must match.
    auto bounce = Engine::Type::Find("PelkUtils.BounceScaleBehaviour")->CreateWithAuthoringDefaults();
    auto* b = static_cast<BounceScaleBehaviour*>(bounce.get());
    // The bounce tests above rely on these defaults: 30 percent gives the squash from 2 to 1.4,
    // and 60 is the frame at which it stops.
    EXPECT_EQ(b->AmplitudeInPercent, 30.0f);
    EXPECT_EQ(b->DurationInFrames, 60);
    EXPECT_EQ(b->Damping, 0.15f);
    EXPECT_EQ(b->Strength, 0.15f);
    auto jiggle = Engine::Type::Find("PelkUtils.JiggleRotationBehaviour")->CreateWithAuthoringDefaults();
    auto* j = static_cast<JiggleRotationBehaviour*>(jiggle.get());
    // The jiggle test counts on these too: 0.75 s is its 45 frames, and the 5 degrees take it from
    // 179 past 180.
    EXPECT_EQ(j->Duration(), 0.75f);
    EXPECT_EQ(j->SwingAngle(), 5.0f);
    EXPECT_EQ(j->Oscillations(), 6);
}

} // namespace
