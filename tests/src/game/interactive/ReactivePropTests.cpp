/*
 * Puts three props, a splatter, a flower and a pinwheel, through the plane's coming and going or a
 * tap, and checks what they do over the following frames. Each fixture builds its prop on a
 * trigger object from the shared base, hands it the parts it needs and steps before the test body
 * starts. The tests then move the plane in and out, step frames and read the prop's state. Times
 * are counted in frames, sixty to a second, so the frame counts must stay on the intended side of
 * each time limit.
 */
#include "InteractiveTest.h"
#include "TravelSpawnedTest.h"

#include "src/game/RotateTransform.h"
#include "src/game/flying/Passenger.h"
#include "src/game/interactive/Pinwheel.h"
#include "src/game/interactive/Splatter.h"
#include "src/game/interactive/Sunflower.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentManager.h"
#include "src/game/moments/MomentTrigger.h"
#include "src/game/terrain/SkyController.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchArea.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Aerivo::Flying::Passenger;
using Aerivo::Interactive::Pinwheel;
using Aerivo::Interactive::Splatter;
using Aerivo::Interactive::Sunflower;
using InteractiveTest::GameObject;

// A splatter at the origin with a moment trigger of kind "Splat", and three passengers seated on the plane (each
// with its own 1 x 1 collider at the plane's position). They have no reaction states, so each splat they are
// asked for is logged as "No splat".
class SplatterTest : public InteractiveTest::InteractiveTest {
public:
    Aerivo::Moments::MomentManager* manager = nullptr;
    std::vector<Passenger*> passengers;

    void SetUp() override {
        InteractiveTest::SetUp();
        manager = GameObject::Create("Moments")->AddComponent<Aerivo::Moments::MomentManager>();
        GameObject* sky = GameObject::Create("Sky");
        sky->AddComponent<Engine::Camera>();
        sky->AddComponent<Aerivo::Terrain::SkyController>();
        GameObject::Create("World")->AddComponent<TravelSpawnedTest::StillWorld>()->SetGroundLevel(-10.0f);
        GameObject* object = MakeTriggerObject("Puddle");
        auto info = std::make_shared<Aerivo::Moments::MomentInfo>();
        info->SetName("Splat");
        object->AddComponent<Aerivo::Moments::MomentTrigger>()->SetMomentInfo(info);
        object->AddComponent<Splatter>();
        for (int i = 0; i < 3; ++i) {
            GameObject* seat = GameObject::Create("Passenger");
            seat->GetTransform()->SetParent(plane->GetTransform(), false);
            seat->AddComponent<Engine::BoxCollider2D>();
            passengers.push_back(seat->AddComponent<Passenger>());
        }
        Step();
    }
    // Adds up the moments stored under the name "Splat" and gives 0 when there are none, so
    // moments of other kinds cannot disturb the count.
    size_t Moments() {
        size_t count = 0;
        for (const auto& [name, moments] : manager->Moments())
            count += name == "Splat" ? moments.size() : 0;
        return count;
    }
    // The log is never cleared within a test, so this is a running total: 3 after the first pass
    // of three passengers, 6 after the second.
    size_t Splatted() { return CountLogs(Engine::LogType::Log, "No splat"); }
};

TEST_F(SplatterTest, ThreePassengersInOneFrameAreEachSplattedButThePlaneSavesOneMomentPerInterval) {
    BodyIn();
    EXPECT_EQ(Splatted(), 3u);
    EXPECT_EQ(Moments(), 1u) << "one moment for the three";
    Away();
    BodyIn(); // well within 1.5 s
    EXPECT_EQ(Splatted(), 6u) << "splatted again";
    EXPECT_EQ(Moments(), 1u) << "but no second moment";
    Away();
    // 100 frames are about 1.67 s, which clears the interval even without the frames spent moving
    // the plane.
    Step(100); // past 1.5 s
    BodyIn();
    EXPECT_EQ(Moments(), 2u) << "after the interval the plane splats again";
}

TEST_F(SplatterTest, OnlyPassengersAreSplatted) {
    // The plane's own colliders alone (the passengers moved off it) splat nothing.
    for (Passenger* passenger : passengers)
        passenger->GetTransform()->SetLocalPosition({0, 50, 0});
    // The passengers ride 50 units above the plane by now, so their 1 x 1 colliders stay clear of
    // the trigger while the plane's body enters it.
    BodyIn();
    EXPECT_EQ(Splatted(), 0u);
    EXPECT_EQ(Moments(), 0u);
}

// A flower at the origin whose single beam starts transparent, and its rotator.
class SunflowerTest : public InteractiveTest::InteractiveTest {
public:
    Sunflower* flower = nullptr;
    Engine::MeshRenderer* beam = nullptr;
    Aerivo::RotateTransform* rotator = nullptr;

    void SetUp() override {
        InteractiveTest::SetUp();
        GameObject* object = MakeTriggerObject("Sunflower");
        GameObject* beamObject = GameObject::Create("Beam");
        beamObject->GetTransform()->SetParent(object->GetTransform(), false);
        beam = beamObject->AddComponent<Engine::MeshRenderer>();
        auto material = Engine::Material::Create();
        // Alpha 0 gives the lighting a known start, and the blue of 0.5 is there to be found again
        // later, when the test checks that only the alpha has changed.
        material->SetColor(Sunflower::TintColor, Engine::Color(1, 1, 0.5f, 0));
        beam->SetSharedMaterial(material);
        rotator = object->AddComponent<Aerivo::RotateTransform>();
        flower = object->AddComponent<Sunflower>();
        flower->SetLightBeams({Engine::Ref<Engine::Renderer>(beam)});
        flower->SetRotator(rotator);
        Step();
    }
    // Reads the renderer's property block, not the material, because the flower's tint is expected
    // there and the shared material keeps its starting colour.
    float BeamAlpha() const {
        Engine::MaterialPropertyBlock block;
        beam->GetPropertyBlock(block);
        return block.GetColor(Sunflower::TintColor).a;
    }
};

TEST_F(SunflowerTest, ThePlaneLightsTheBeamsPastTheirMaximumAfterAboutPoint72SecondsAndLeavingFadesThem) {
    EXPECT_FALSE(rotator->Rotate()) << "still until the plane comes";
    BodyIn();
    EXPECT_TRUE(rotator->Rotate());
    const float start = Engine::Time::Time();
    // The two-second limit ends the loop if the flower never lights, so the check below fails
    // instead of the test hanging. With alpha = 1 - e^(-t/2), 0.3 is reached at t = 2 ln(1/0.7),
    // about 0.713 s, and the next whole frame is the 43rd, at about 0.717 s.
    while (flower->CurrentColor().a < 0.3f && Engine::Time::Time() - start < 2)
        Step();
    EXPECT_NEAR(Engine::Time::Time() - start, 0.72f, 0.05f) << "alpha = 1 - e^(-t/2)";
    EXPECT_FLOAT_EQ(BeamAlpha(), flower->CurrentColor().a);
    EXPECT_FLOAT_EQ(flower->CurrentColor().b, 0.5f) << "the tint keeps its colour";
    // Half a second more on the same curve would bring alpha to about 0.46, so the 0.32 bound
    // tells a stopped flower from one still lighting, yet leaves room for the last frame's
    // overshoot.
    Step(30);
    EXPECT_LT(flower->CurrentColor().a, 0.32f) << "lighting stops at the maximum";

    WingIn(); // the wing's entry while the body is held is ignored; the body's exit counts
    Away();
    EXPECT_FALSE(rotator->Rotate());
    Step(60);
    EXPECT_LT(BeamAlpha(), 0.05f);
}

// A pinwheel at the origin with its rotator and whirr.
class PinwheelTest : public InteractiveTest::InteractiveTest {
public:
    Pinwheel* wheel = nullptr;
    Aerivo::RotateTransform* rotator = nullptr;

    void SetUp() override {
        InteractiveTest::SetUp();
        GameObject* object = MakeTriggerObject("Pinwheel");
        rotator = object->AddComponent<Aerivo::RotateTransform>();
        wheel = object->AddComponent<Pinwheel>();
        wheel->SetRotator(rotator);
        wheel->SetSound(object->AddComponent<Engine::AudioSource>());
        Step();
    }
    // Calls the wheel's touch handler directly, so no screen position or hit test is involved.
    // Each call adds another touch area to the wheel.
    void Tap() {
        auto touch = std::make_shared<PelkTouch::Touch>();
        auto* area = wheel->GetGameObject()->AddComponent<PelkTouch::TouchArea>();
        wheel->OnTouchDown(*area, *touch);
    }
};

TEST_F(PinwheelTest, ATapSpinsTheWheelForASecondUnlessThePlaneIsInside) {
    for (bool planeInside : {false, true}) {
        SCOPED_TRACE(planeInside ? "plane inside" : "no plane");
        // Both cases use the same wheel, so each pass first takes the plane away and gives the
        // rotator two frames to be off.
        Away();
        Step(2);
        EXPECT_FALSE(rotator->Rotate());
        if (planeInside) BodyIn();
        Tap();
        EXPECT_TRUE(rotator->Rotate());
        Step(30); // half a second
        EXPECT_TRUE(rotator->Rotate());
        // That makes 70 frames since the tap, about 1.17 s. The tap's spin has run out, and only a
        // plane still inside keeps the wheel turning.
        Step(40); // past the second
        EXPECT_EQ(rotator->Rotate(), planeInside);
    }
}

TEST_F(PinwheelTest, TheWhirrFollowsTheSpinAndSlidesDownOnceTheWheelIsOff) {
    BodyIn();
    Step(30);
    Engine::AudioSource* sound = wheel->Sound();
    // The pitch is the share of the top speed, so half speed sounds at 0.5. The absolute value
    // makes it the same for either direction of turning.
    EXPECT_NEAR(sound->Pitch(), std::abs(rotator->CurrentRotationSpeed()) / rotator->MaxRotationSpeed(), 1e-4f);
    EXPECT_GT(sound->Pitch(), 0.0f);
    Away();
    const float pitch = sound->Pitch();
    Step(30);
    EXPECT_LT(sound->Pitch(), pitch);
    EXPECT_GT(sound->Pitch(), 0.0f) << "it slides, it does not cut";
}

} // namespace
