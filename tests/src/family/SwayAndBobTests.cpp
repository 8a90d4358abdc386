/*
 * Runs one set of checks against three sway-and-bob components that share an interface, so a case
 * added here has to hold for all three. Tests build their objects through Make, advance time with
 * Step, and read the component's own state: its angle, its bob offset and AmpScale, the strength
 * factor that rises with speed. The expected numbers follow from the default sine settings and
 * from frames of a 60th of a second, so a change to either shifts the tolerances and the frame
 * counts.
 */
#include "EngineTest.h"

#include "src/family/fotta/RotateAndBob.h"
#include "src/family/quastle/RotateAndBob.h"
#include "src/family/standalone/BoatRock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Type.h"

#include <algorithm>
#include <cmath>
#include <memory>

using Engine::GameObject;
using Engine::Mathf;
using Engine::Vector3;

namespace {

template <class T> class SwayAndBobTest : public Support::EngineTest {
protected:
    // The component on a new object, under `parent` when given.
    T* Make(const Vector3& localPosition = {}, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create("Boat");
        // Parenting comes before the position, so that localPosition is measured from the parent.
        // The component is added last, when the object already stands in its place.
        if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
        object->GetTransform()->SetLocalPosition(localPosition);
        return object->template AddComponent<T>();
    }
    // Takes the shortest signed turn from zero: an angle read as 357 becomes -3, so its magnitude
    // compares as 3 and not as 357.
    static float SignedAngle(const T* sway) { return Mathf::DeltaAngle(0.0f, sway->Angle()); }
};

using Members =
    testing::Types<Branding::Fotta::RotateAndBob, Quastle::RotateAndBob, Standalone::Title::Effect::BoatRock>;
TYPED_TEST_SUITE(SwayAndBobTest, Members);

TYPED_TEST(SwayAndBobTest, AStillObjectSwaysThreeDegreesAndBobsFiveHundredthsWithTheDefaults) {
    // With the speed step off the waves are exact; with it on, the bob's own motion seen through the sway reads
    // as a little sideways speed and strengthens them by a few hundredths.
    struct Case {
        // With a limit of 0 the strength must be exactly 1 on each frame, since the tolerance is 0
        // too; the second row allows for the feedback from the bob.
        float maxVelocity;
        float ampTolerance, angleTolerance, bobTolerance;
    } cases[] = {{0.0f, 0.0f, 0.01f, 1e-4f}, {2.0f, 0.05f, 0.15f, 3e-3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxVelocity);
        TypeParam* sway = this->Make();
        sway->SetMaxVelocity(c.maxVelocity);
        float largestAngle = 0.0f, largestBob = 0.0f;
        // At 0.2 cycles a second a sway takes 5 s, or 300 frames. The bob at 0.5 cycles a second
        // makes two and a half rounds in that time, so both waves pass through their extremes.
        for (int frame = 0; frame < 5 * 60; ++frame) { // one sway period
            this->Step();
            largestAngle = std::max(largestAngle, std::fabs(this->SignedAngle(sway)));
            largestBob = std::max(largestBob, std::fabs(sway->Bob()));
            ASSERT_NEAR(sway->AmpScale, 1.0f, c.ampTolerance);
        }
        EXPECT_NEAR(largestAngle, 3.0f, c.angleTolerance);
        EXPECT_NEAR(largestBob, 0.05f, c.bobTolerance);
        EXPECT_NEAR(sway->ActiveTime, 5.0f, 1e-3f);
        // Removed at once, so the first case's object is no longer stepped along with the
        // second's.
        Engine::Object::DestroyImmediate(sway->GetGameObject());
    }
    // Frequency counts cycles a second and phase counts whole turns: 0.5 s at 0.5 is a quarter
    // turn, where the sine is 1 and the result is the amplitude, 0.05.
    const typename TypeParam::SinusoidParams bob(0.05f, 0.5f, 0.0f), swayWave(3.0f, 0.2f, 0.25f);
    EXPECT_NEAR(bob.Evaluate(0.5f), 0.05f, 1e-6f);
    EXPECT_NEAR(swayWave.Evaluate(0.0f), 3.0f, 1e-5f) << "a quarter-period phase starts at the top";
}

TYPED_TEST(SwayAndBobTest, EditorResetAndFileDefaultsAreTheSame) {
    const Engine::Type* type = Engine::Type::Of<TypeParam>();
    ASSERT_NE(type, nullptr);
    // The unique_ptr owns this instance and fromFile only borrows it, so it has to outlive the
    // loop below.
    std::unique_ptr<Engine::Object> authored = type->CreateWithAuthoringDefaults();
    auto* fromFile = dynamic_cast<TypeParam*>(authored.get());
    ASSERT_NE(fromFile, nullptr);
    TypeParam* reset = this->Make();
    // Two settings are moved off their defaults first, so that Reset has something to put back.
    reset->SetRotationSine({1, 1, 1});
    reset->SetMaxVelocity(9);
    reset->Reset();
    for (const TypeParam* sway : {static_cast<const TypeParam*>(fromFile), static_cast<const TypeParam*>(reset)}) {
        EXPECT_EQ(sway->RotationSine().Amplitude, 3.0f);
        EXPECT_EQ(sway->RotationSine().Frequency, 0.2f);
        EXPECT_EQ(sway->RotationSine().Phase, 0.0f);
        EXPECT_EQ(sway->BobSine().Amplitude, 0.05f);
        EXPECT_EQ(sway->BobSine().Frequency, 0.5f);
        EXPECT_EQ(sway->MaxVelocityAmpScale(), 3.0f);
        EXPECT_EQ(sway->MaxVelocity(), 2.0f);
    }
}

TYPED_TEST(SwayAndBobTest, ObjectAwayFromTheOriginStartsStrongerAndSettlesBack) {
    TypeParam* sway = this->Make({4, 2, 0});
    this->Step();
    EXPECT_EQ(sway->BaseBobPosition, Vector3(4, 2, 0));
    EXPECT_GT(sway->AmpScaleVelocity, 0.0f) << "the jump from the zero vector reads as speed";
    EXPECT_GT(sway->AmpScale, 1.0f);
    EXPECT_NEAR(sway->GetTransform()->LocalPosition().x, 4.0f, 1e-6f) << "bobs about its rest place";
    float peak = 0.0f;
    // Ten seconds cover both the rise and the settling. The peak is kept apart because the final
    // value alone would not show that the strength ever rose.
    for (int frame = 0; frame < 10 * 60; ++frame) {
        this->Step();
        peak = std::max(peak, sway->AmpScale);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_NEAR(sway->AmpScale, 1.0f, 0.05f) << "back to (nearly) 1: the bob alone keeps it within a few hundredths";
}

TYPED_TEST(SwayAndBobTest, SidewaysSpeedRaisesTheStrengthToItsLimit) {
    GameObject* carrier = GameObject::Create("Carrier");
    TypeParam* sway = this->Make({}, carrier);
    for (int frame = 0; frame < 10 * 60; ++frame) {
        // The carrier moves, not the object itself, because the component writes its own local
        // position. Moving it before the step gives each frame a shift of 1/60 unit in 1/60 s.
        carrier->GetTransform()->SetPosition({frame / 60.0f, 0, 0}); // 1 unit a second, half the speed scale
        this->Step();
    }
    EXPECT_NEAR(sway->AmpScale, 3.0f, 0.01f) << "3 x 1 / 2 is past 1: the full factor";
}

TYPED_TEST(SwayAndBobTest, FramesWithoutTimeSkipTheSpeedStep) {
    TypeParam* sway = this->Make({1, 1, 0});
    this->Step();
    // Taken while the start-up jump is still being worked off, so a speed step that ran in the
    // stopped frames would change it.
    const float ampScale = sway->AmpScale;
    // Stopped time gives frames of zero length. A speed divided by that would be infinite or not a
    // number and would stay in the smoothed values, hence the finite checks. The scale is global,
    // so it is put back below.
    Engine::Time::SetTimeScale(0.0f);
    this->Step(3);
    EXPECT_EQ(sway->AmpScale, ampScale);
    EXPECT_TRUE(std::isfinite(sway->AmpScaleVelocity));
    const Vector3 position = sway->GetTransform()->LocalPosition();
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
    EXPECT_TRUE(std::isfinite(sway->Angle()));
    Engine::Time::SetTimeScale(1.0f);
    this->Step();
    EXPECT_TRUE(std::isfinite(sway->AmpScale));
}

} // namespace
