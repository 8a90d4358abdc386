/*
 * Checks how the sky colour is worked out from the camera's altitude, changed by tint areas, and
 * passed on to props and the horizon. The fixture builds a world, a camera and a sky controller in
 * code, and a Step lets the controller write the camera's background colour. Tint areas and
 * tintable objects register when they start, so a test that needs them registered must step a
 * frame after creating them and with the matching controller or manager present. Colours are
 * picked so that expected values can be worked out by hand.
 */
#include "EngineTest.h"

#include "src/game/terrain/SkyBlender.h"
#include "src/game/terrain/SkyController.h"
#include "src/game/terrain/SkyTintObjectManager.h"
#include "src/game/terrain/SkyTintableObject.h"
#include "src/game/terrain/SkyTinterArea.h"
#include "src/game/terrain/WorldController.h"
#include "src/utils/Gradient.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace Aerivo::Terrain;
using Engine::Color;
using Engine::GameObject;

// Compares channel by channel with non-fatal checks, so one run reports every channel that is off,
// each with the whole actual colour.
void ExpectColour(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << actual.ToString();
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << actual.ToString();
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << actual.ToString();
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << actual.ToString();
}

// A world (ground level 10, maximum altitude 100) and a camera whose sky goes from black at the ground to white at
// the top, so the sky's red is the altitude's t.
class SkyControllerTest : public Support::EngineTest {
public:
    // Steps no frame, so the components first run in the test's own Step, after the test has
    // placed the camera and added its objects.
    void SetUp() override {
        EngineTest::SetUp();
        world = GameObject::Create("World")->AddComponent<WorldController>();
        world->SetGroundLevel(10);
        world->SetMaxAltitude(100);
        cameraObject = GameObject::Create("Camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        sky = cameraObject->AddComponent<SkyController>();
        Engine::Gradient gradient;
        // Colour keys come first, then alpha keys, each a value with its time. Alpha stays 1
        // throughout, so altitude changes just the colour.
        gradient.SetKeys({{Color(0, 0, 0, 1), 0}, {Color(1, 1, 1, 1), 1}}, {{1, 0}, {1, 1}});
        sky->SetAltitudeGradient(gradient);
    }

    void MoveCamera(float x, float y, float z = -10) { cameraObject->GetTransform()->SetPosition({x, y, z}); }
    // Sets position, colour and radii before any frame runs, so the area starts with its final
    // values. It joins the sky's list at a later Step; ApplySkyTint and ApplyObjectTint can be
    // called on it at once.
    SkyTinterArea* Area(Engine::Vector3 at, Color to, float absolute, float gradient) {
        GameObject* object = GameObject::Create("Area");
        object->GetTransform()->SetPosition(at);
        auto* area = object->AddComponent<SkyTinterArea>();
        area->SetToColor(to);
        area->SetAbsoluteRadius(absolute);
        area->SetGradientRadius(gradient);
        return area;
    }

    // Raw pointers to engine objects, which the fixture never deletes.
    WorldController* world = nullptr;
    GameObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
    SkyController* sky = nullptr;
};

TEST_F(SkyControllerTest, TheSkyFollowsTheCamerasAltitudeClampedToTheWorld) {
    EXPECT_EQ(SkyController::Current(), sky);
    struct Case {
        float y, t;
    };
    // With the ground at 10 and a range of 100, t is (y - 10) / 100: y 60 gives 0.5, while -50
    // gives -0.6 and 400 gives 3.9, which are clamped to 0 and 1.
    for (const Case& c : {Case{-50, 0}, Case{10, 0}, Case{60, 0.5f}, Case{110, 1}, Case{400, 1}}) {
        MoveCamera(3, c.y);
        Step();
        EXPECT_NEAR(camera->BackgroundColor().r, c.t, 1e-3f) << "camera y " << c.y;
    }
    // Without a world the sky keeps its last colour; without a current controller it is nobody's.
    world->SetEnabled(false);
    // Height 60 would give 0.5 if the sky still followed the camera; the 1 left from height 400
    // shows that it does not.
    MoveCamera(3, 60);
    Step();
    EXPECT_NEAR(camera->BackgroundColor().r, 1, 1e-3f);
    // Without the world the ground reads 0 instead of 10. The maximum altitude reads 100, the same
    // number the world had.
    EXPECT_FLOAT_EQ(sky->GroundLevel(), 0);
    EXPECT_FLOAT_EQ(sky->MaxAltitude(), 100);
    sky->SetEnabled(false);
    EXPECT_EQ(SkyController::Current(), nullptr);
}

TEST_F(SkyControllerTest, ATintAreaPullsTheColourByItsDistanceInXAndYOnly) {
    const Color grey(0.5f, 0.5f, 0.5f, 1), red(1, 0, 0, 0.5f);
    struct Case {
        float gradientRadius, x, z;
        Color expected;
    };
    // With radius 3 and ring 2 the tint fades from distance 3 to 5, so distance 4 has weight 0.5:
    // red (0.5 + 1) / 2 = 0.75, green 0.5 / 2 = 0.25, alpha (1 + 0.5) / 2 = 0.75. With no ring
    // both limits fall on 3 and the outer one wins, so exactly 3 leaves the colour untouched.
    const Case cases[] = {
        {2, 5, 0, grey},                                // exactly FullRadius: untouched
        {2, 3, 0, red},                                 // exactly the absolute radius: the area's colour
        {2, 1, 0, red},                                 // inside
        {2, 4, 0, Color(0.75f, 0.25f, 0.25f, 0.75f)},   // half-way through the ring, alpha included
        {2, 4, 250, Color(0.75f, 0.25f, 0.25f, 0.75f)}, // far in front or behind: the same
        {0, 3, 0, grey},                                // no ring: nothing at the radius
        {0, 2.999f, 0, red},                            // and the full colour just inside
    };
    for (const Case& c : cases) {
        // Every case adds another area, but the tint is asked of this one directly, so earlier
        // areas have no effect.
        SkyTinterArea* area = Area({10, 20, 0}, red, 3, c.gradientRadius);
        ExpectColour(area->ApplySkyTint({10 + c.x, 20, c.z}, grey), c.expected);
        // The same distance, now along y, must give the same colour for objects as for the sky.
        ExpectColour(area->ApplyObjectTint({10, 20 - c.x, c.z}, grey), c.expected);
        EXPECT_FLOAT_EQ(area->FullRadius(), 3 + c.gradientRadius);
    }
}

TEST_F(SkyControllerTest, AreasActInRegistrationOrderAndLeaveTheSkyWhenDestroyed) {
    MoveCamera(0, 10); // t 0: black
    SkyTinterArea* first = Area({0, 0, 5}, Color(1, 0, 0, 1), 11, 0);
    // The camera is 10 from the first area, inside its radius of 11, so black turns fully red. It
    // is 3 from this one, and (3 - 1) / 4 = 0.5 mixes in half blue, giving (0.5, 0, 0.5). In the
    // opposite order the full red would come last and hide the blue.
    SkyTinterArea* second = Area({0, 13, -5}, Color(0, 0, 1, 1), 1, 4); // the camera half-way through its ring
    Step();
    ASSERT_EQ(sky->SkyTinters().size(), 2u);
    ExpectColour(camera->BackgroundColor(), Color(0.5f, 0, 0.5f, 1));
    Engine::Object::Destroy(second->GetGameObject());
    Step(2); // gone at the end of the first frame
    ExpectColour(camera->BackgroundColor(), Color(1, 0, 0, 1));
    Engine::Object::Destroy(first->GetGameObject());
    Step(2);
    EXPECT_TRUE(sky->SkyTinters().empty());
    ExpectColour(camera->BackgroundColor(), Color(0, 0, 0, 1));

    // An area that starts while there is no sky controller is never registered.
    sky->SetEnabled(false);
    // The camera, 10 units away, is well inside this radius of 50, so the sky would turn green if
    // the area were picked up when the controller comes back.
    Area({0, 0, 0}, Color(0, 1, 0, 1), 50, 0);
    Step();
    sky->SetEnabled(true);
    Step();
    EXPECT_TRUE(sky->SkyTinters().empty());
    ExpectColour(camera->BackgroundColor(), Color(0, 0, 0, 1));
}

TEST_F(SkyControllerTest, TintedPropsGetTheirShareThroughTheirBlockAndOnScreenNotThroughTheMaterial) {
    Engine::Screen::SetResolution(100, 100);
    camera->SetBackgroundColor(Color(0, 0, 0, 1));
    // An orthographic size of 5 shows 10 units over 100 pixels, 10 pixels a unit. The prop at the
    // camera's x then covers pixels 40 to 60 both ways, and the centre pixel read below falls on
    // it.
    camera->SetOrthographicSize(5);
    MoveCamera(0, 10);
    auto* manager = GameObject::Create("Tints")->AddComponent<SkyTintObjectManager>();
    EXPECT_EQ(SkyTintObjectManager::Current(), manager);

    const Engine::Asset<Engine::Material> shared = Engine::Material::Create();
    shared->SetColor(Color(1, 1, 1, 1));
    // The renderer sits on a child, so the tintable object has to look below itself to find it.
    // Both props share one material, so a tint written there would show on both.
    auto makeProp = [&shared](float x) {
        GameObject* prop = GameObject::Create("Prop");
        GameObject* body = GameObject::Create("Body");
        body->GetTransform()->SetParent(prop->GetTransform(), false);
        prop->GetTransform()->SetPosition({x, 10, 0});
        body->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
            Engine::Mesh::Create({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 2, 3, 0}));
        body->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(shared);
        return prop->AddComponent<SkyTintableObject>();
    };
    SkyTintableObject* near = makeProp(0);
    // At x 3 this prop lies outside the black area of radius 2 added below, yet it must be tinted
    // as strongly as the near one: the camera's place counts, not the prop's.
    SkyTintableObject* far = makeProp(3);
    auto* bare = GameObject::Create("Bare")->AddComponent<SkyTintableObject>(); // no renderer: nothing to tint
    const int id = Engine::Shader::PropertyToID("_Color");

    // No tinter: every object gets pure white.
    Step();
    // The object without a renderer is registered as well, hence 3.
    ASSERT_EQ(manager->SkyTintableObjects().size(), 3u);
    EXPECT_EQ(near->TintPropertyId(), id);
    ExpectColour(near->MatBlock().GetColor(id), Color(1, 1, 1, 1));
    EXPECT_EQ(bare->Renderer(), nullptr);

    // A black area around the camera: 80 % of it reaches every prop, wherever the prop is.
    Area({0, 10, 0}, Color(0, 0, 0, 1), 2, 0);
    // The area has to start and register before a tint can use it; the second frame lets that tint
    // reach the props.
    Step(2);
    for (SkyTintableObject* prop : {near, far}) {
        // White moved 80 % of the way to black leaves 1 - 0.8 = 0.2 in each colour channel.
        ExpectColour(prop->MatBlock().GetColor(id), Color(0.2f, 0.2f, 0.2f, 1));
        // The prop's own block has no effect on drawing until it is handed to the renderer, so
        // both are checked.
        ExpectColour(prop->Renderer()->PropertyBlock().GetColor(id), Color(0.2f, 0.2f, 0.2f, 1));
    }
    ExpectColour(shared->GetColor(), Color(1, 1, 1, 1));
    const auto screen = Engine::RenderSubsystem::Current().CaptureScreen();
    // Pixels are stored row by row, so row 50, column 50 is at 50 * width + 50. A tint of 0.2
    // comes out as 0.2 * 255 = 51.
    const Engine::Color32 pixel = screen->GetPixels32()[static_cast<size_t>(50 * screen->Width() + 50)];
    EXPECT_NEAR(pixel.r, 51, 2) << pixel.ToString();
    EXPECT_NEAR(pixel.g, 51, 2) << pixel.ToString();
    EXPECT_NEAR(pixel.b, 51, 2) << pixel.ToString();

    // The percentage is clamped; a destroyed prop leaves the list.
    far->SetTintEffectPercentage(7);
    Engine::Object::Destroy(near->GetGameObject());
    Step();
    // The far prop and the one without a renderer remain. The destroyed prop's pointer must not be
    // used from here on.
    EXPECT_EQ(manager->SkyTintableObjects().size(), 2u);
    ExpectColour(far->MatBlock().GetColor(id), Color(0, 0, 0, 1));
}

TEST_F(SkyControllerTest, TheManagerReadsAsNoneOnceGoneAndObjectsStartedWithoutItStayOut) {
    auto* manager = GameObject::Create("Tints")->AddComponent<SkyTintObjectManager>();
    Engine::Object::Destroy(manager->GetGameObject());
    Step();
    EXPECT_EQ(SkyTintObjectManager::Current(), nullptr);
    // This object starts while there is no manager, and the manager created next does not go
    // looking for it.
    GameObject::Create("Lonely")->AddComponent<SkyTintableObject>();
    Step();
    auto* later = GameObject::Create("Later")->AddComponent<SkyTintObjectManager>();
    Step();
    EXPECT_TRUE(later->SkyTintableObjects().empty());
    // Registering twice keeps one entry.
    auto* prop = GameObject::Create("Prop")->AddComponent<SkyTintableObject>();
    Step();
    // The Step above has already registered the prop, so this call is the second registration. A
    // count of 1 also shows that the earlier object is still left out.
    later->RegisterSkyTintableObject(prop);
    EXPECT_EQ(later->SkyTintableObjects().size(), 1u);
}

TEST_F(SkyControllerTest, TheBlenderHandsTheSkyToTheHorizonGradientInTheSameFrame) {
    GameObject* horizon = GameObject::Create("Horizon");
    horizon->AddComponent<Engine::MeshFilter>();
    horizon->AddComponent<Engine::MeshRenderer>();
    auto* gradient = horizon->AddComponent<PelkUtils::Gradient>();
    horizon->AddComponent<SkyBlender>();
    // One frame per height, with t at 0, 0.45 and 0.9. A blender running a frame behind would
    // still hold the previous height's colour and fail.
    for (float y : {10.0f, 55.0f, 100.0f}) {
        MoveCamera(0, y);
        Step();
        ExpectColour(gradient->From, camera->BackgroundColor());
    }
    // (100 - 10) / 100 = 0.9, a fixed value that rules out both colours agreeing merely because
    // neither changed.
    EXPECT_NEAR(gradient->From.r, 0.9f, 1e-3f);
}

} // namespace
