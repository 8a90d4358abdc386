/*
 * Checks how the stars are faded with the plane's altitude through one shared material. The
 * fixture builds a world and a plane that the test moves by hand. AddStar registers stars with the
 * fader, and Fly sets a height and runs frames, so that the fader can work out a target and move
 * its alpha towards it. The tests then read the alpha, the material and the on/off state of the
 * renderers. The last test draws the stars of a shipped tile and counts bright pixels instead.
 */
#include "EngineTest.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/terrain/Star.h"
#include "src/game/terrain/StarFader.h"
#include "src/game/terrain/WorldController.h"

#include "ScreenPixels.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace Aerivo::Terrain;
using Engine::GameObject;

// A world whose ground is at 0 and whose maximum altitude is 100, so the plane's altitude is its height.
class StarFaderTest : public Support::EngineTest {
public:
    // The base class sets up first, because the objects made here need its engine. The world comes
    // before any star, since the fader is expected to hang below it.
    void SetUp() override {
        EngineTest::SetUp();
        world = GameObject::Create("World")->AddComponent<WorldController>();
        world->SetGroundLevel(0);
        world->SetMaxAltitude(100);
        plane = GameObject::Create("Plane")->AddComponent<Aerivo::Flying::PlaneController>();
        // Held in the air, so that only the test moves it.
        plane->SetIsFlying(true);
        plane->DisableFlight();
        material = Engine::Material::Create();
        // The odd blue of 0.5 shows whether a copy kept the colour, and the full alpha shows
        // whether the fader wrote to the original.
        material->SetColor(Engine::Color(1, 1, 0.5f, 1));
    }

    // A star whose renderer sits on a child, as in the star template.
    Engine::MeshRenderer* AddStar(bool withMaterial = true) {
        GameObject* star = GameObject::Create("Star");
        GameObject* body = GameObject::Create("Body");
        body->GetTransform()->SetParent(star->GetTransform(), false);
        body->AddComponent<Engine::MeshFilter>();
        auto* renderer = body->AddComponent<Engine::MeshRenderer>();
        if (withMaterial) renderer->SetSharedMaterial(material);
        // Star goes on last: it registers while being added, without a frame in between, so the
        // child, its renderer and the material must already be in place.
        star->AddComponent<Star>();
        return renderer;
    }
    // Moves the plane before stepping, so that the frames run see the new altitude. One frame is
    // enough for the target, but the alpha follows gradually and needs many frames to settle.
    void Fly(float altitude, int frames = 1) {
        plane->GetTransform()->SetPosition({0, altitude, 0});
        Step(frames);
    }

    WorldController* world = nullptr;
    Aerivo::Flying::PlaneController* plane = nullptr;
    Engine::Asset<Engine::Material> material;
};

TEST_F(StarFaderTest, TheFirstStarMakesTheFaderWithACopyOfItsMaterialThatEveryStarShares) {
    // The bare star has to come first: after a star with a material the fader would exist already
    // and the null check would prove nothing.
    Engine::MeshRenderer* bare = AddStar(false);
    EXPECT_EQ(StarFader::Current(), nullptr) << "a star without material makes no fader";
    EXPECT_EQ(bare->SharedMaterial(), nullptr);

    Engine::MeshRenderer* first = AddStar();
    StarFader* fader = StarFader::Current();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->GetGameObject()->Name(), "StarFader");
    EXPECT_EQ(fader->GetTransform()->Parent(), world->Transform());
    ASSERT_NE(fader->Material(), nullptr);
    EXPECT_NE(fader->Material(), material);
    EXPECT_FLOAT_EQ(fader->Alpha(), 0);
    EXPECT_FLOAT_EQ(fader->Material()->GetColor().b, 0.5f) << "only the alpha is replaced";
    EXPECT_FLOAT_EQ(material->GetColor().a, 1) << "the star's own material is left";

    Engine::MeshRenderer* second = AddStar();
    for (Engine::MeshRenderer* star : {first, second}) {
        EXPECT_EQ(star->SharedMaterial(), fader->Material());
        EXPECT_FALSE(star->Enabled()) << "the stars start off";
    }
    // Two, not three: the star without a material was not registered.
    EXPECT_EQ(fader->Stars().size(), 2u);
}

TEST_F(StarFaderTest, TheTargetRisesOverTheLast25UnitsBelowTheMaximumAltitude) {
    AddStar();
    StarFader* fader = StarFader::Current();
    struct Case {
        float altitude, target;
    };
    // The target is (altitude - 75) / 25, held between 0 and 1: 87.5 gives 12.5 / 25 = 0.5, and
    // 130 would give 2.2 but stays at 1.
    for (const Case& c : {Case{0, 0}, Case{75, 0}, Case{87.5f, 0.5f}, Case{100, 1}, Case{130, 1}}) {
        Fly(c.altitude);
        EXPECT_NEAR(fader->TargetAlpha(), c.target, 1e-5f) << "altitude " << c.altitude;
    }
    // Without a plane the altitude counts as -100; without a world the top as 1000: the stars stay dark.
    EXPECT_FLOAT_EQ(fader->MaxAltitude(), 100);
    plane->SetEnabled(false);
    EXPECT_FLOAT_EQ(fader->Altitude(), -100);
    world->SetEnabled(false);
    EXPECT_FLOAT_EQ(fader->MaxAltitude(), 1000);
}

TEST_F(StarFaderTest, DescendingTheStarsStayOnUntilMoreThan28BelowTheTop) {
    Engine::MeshRenderer* star = AddStar();
    StarFader* fader = StarFader::Current();
    // Thirty frames with a target of 0 show that the alpha does not creep up and switch the stars
    // on.
    Fly(50, 30);
    EXPECT_FALSE(star->Enabled());
    EXPECT_FLOAT_EQ(fader->Alpha(), 0);

    Fly(100);
    EXPECT_TRUE(star->Enabled()) << "on in the first frame the alpha rises";
    EXPECT_GT(fader->Alpha(), 0);
    Fly(100, 240);
    EXPECT_NEAR(fader->Alpha(), 1, 1e-3f);

    // The target is 0 from 75 downwards, so the alpha fades out here while the renderers stay on.
    // 72 is exactly 28 below the top and still counts as on; 71.9 switches off within one frame
    // and sets the alpha to exactly 0. This margin keeps a plane hovering around 75 from toggling
    // the stars.
    for (float altitude : {75.0f, 73.0f, 72.0f}) {
        Fly(altitude, 240);
        EXPECT_TRUE(star->Enabled()) << "altitude " << altitude;
        EXPECT_LT(fader->Alpha(), 0.01f);
    }
    Fly(71.9f);
    EXPECT_FALSE(star->Enabled());
    EXPECT_FLOAT_EQ(fader->Alpha(), 0);
    EXPECT_FALSE(fader->AreStarsEnabled());
}

TEST_F(StarFaderTest, StarsComingAndGoingFollowTheSwitchAndKeepTheSharedMaterial) {
    Engine::MeshRenderer* first = AddStar();
    StarFader* fader = StarFader::Current();
    Fly(100, 20);
    const float alpha = fader->Alpha();
    ASSERT_GT(alpha, 0);

    Engine::MeshRenderer* late = AddStar();
    // A late star does not start a fade of its own: it takes the shared material and with it the
    // alpha reached so far.
    EXPECT_TRUE(late->Enabled()) << "on at once while the stars are on";
    EXPECT_EQ(late->SharedMaterial(), fader->Material());
    EXPECT_FLOAT_EQ(late->SharedMaterial()->GetColor().a, alpha);

    // The renderer sits on the body, so its parent is the object that carries the Star.
    // Deactivating that one unregisters the star, and activating it registers it again.
    GameObject* lateStar = late->GetTransform()->Parent()->GetGameObject();
    lateStar->SetActive(false);
    EXPECT_EQ(fader->Stars().size(), 1u);
    lateStar->SetActive(true);
    EXPECT_EQ(fader->Stars().size(), 2u);
    EXPECT_EQ(late->SharedMaterial(), fader->Material());

    // A star destroyed while registered is dropped at the next switch.
    fader->RemoveStar(nullptr);
    // This destroys the body with the renderer, while the Star on the parent object remains. The
    // entry is therefore left for EnableStars to drop.
    Engine::Object::Destroy(first->GetGameObject());
    Step();
    fader->EnableStars(false);
    EXPECT_EQ(fader->Stars().size(), 1u);
    EXPECT_FALSE(late->Enabled());
}

// The shipped tiles carry their stars high above them: a camera up there against a night sky sees none while the
// plane flies low and pale stars once it has climbed to the ceiling.
TEST_F(StarFaderTest, TheShippedTileShowsItsStarsInTheNightSkyOnlyNearTheCeiling) {
    Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    // With the ceiling at 95 the fade runs from 70 to 95, so a height of 20 gives a target of 0
    // and 95 gives 1.
    world->SetMaxAltitude(95);
    constexpr int Width = 160;
    constexpr int Height = 100;
    Engine::Screen::SetResolution(Width, Height);
    auto* camera = GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10);
    camera->SetBackgroundColor(Engine::Color(0.05f, 0.05f, 0.2f, 1)); // the night at the top of the sky
    camera->GetTransform()->SetPosition({0, 87, -20});
    const auto tile =
        Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Aerivo/_Resources_/Tiles/HillsRolling.template");
    ASSERT_TRUE(tile);
    // The tile's stars alone: the tile itself would join a world this test has not built.
    GameObject* copy = Engine::Object::Instantiate(tile.get());
    Engine::Transform* stars = copy->GetTransform()->Find("Stars");
    ASSERT_NE(stars, nullptr);
    // The stars must leave the copy before it is destroyed, or they would go with it. Passing true
    // keeps them at their place in the world, high above the tile.
    stars->SetParent(nullptr, true);
    Engine::Object::Destroy(copy);
    Support::ScreenPixels screen(Width, Height);
    const auto starPixels = [&] {
        int count = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const Engine::Color32 pixel = screen.At(x, y);
                // The background is about (13, 13, 51) in bytes, far below both limits, so a pixel
                // counts when something bright was drawn over it.
                count += pixel.r > 120 && pixel.g > 100 ? 1 : 0;
            }
        return count;
    };

    Fly(20, 120);
    ASSERT_NE(StarFader::Current(), nullptr);
    // Five registered stars show that the zero count below means dark stars and not missing ones.
    EXPECT_EQ(StarFader::Current()->Stars().size(), 5u);
    EXPECT_EQ(starPixels(), 0) << "no stars low down";
    // The camera stays where it is, so the change in the picture comes from the plane's altitude
    // alone.
    Fly(95, 180);
    EXPECT_GT(starPixels(), 10) << "stars in the night sky";
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

} // namespace
