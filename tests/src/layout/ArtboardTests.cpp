/*
 * Checks the components that lay objects out on an artboard: its camera and bounds, alignment,
 * anchors, scale factors, sizes in points and overlay switching. The fixture sets a simulated
 * screen, and the tests build a small hierarchy, apply a component and compare world positions or
 * scales with values worked out by hand. Most of those values rest on one rule: the artboard's 640
 * units always fill the screen height, so the screen's aspect decides the visible width, and a
 * point is worth 640 divided by the screen height in points. Parents have to be in place before an
 * element is added, because elements look for their artboard as they wake.
 */
#include "EngineTest.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/data/Type.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/layout/Align.h"
#include "src/layout/Anchor.h"
#include "src/layout/Artboard.h"
#include "src/layout/Overlay.h"
#include "src/layout/OverlayElement.h"
#include "src/layout/Scale.h"
#include "src/layout/SizeInPoints.h"

using Engine::GameObject;
using Engine::RuntimePlatform;
using Engine::Vector2;
using Engine::Vector3;
using namespace PelkLayout;

namespace {

// Sets a registered field, as a scene file would.
template <class V> void SetField(Engine::Object* object, std::string_view name, V value) {
    // Works through the type information, so it also reaches private fields such as m_Initialized.
    // The cast to V is unchecked, so the value passed must have exactly the type of the field. A
    // failed assertion leaves this helper only, and the calling test carries on.
    const Engine::Type* type = Engine::Type::Of(*object);
    ASSERT_NE(type, nullptr);
    const Engine::FieldInfo* field = type->FindField(name);
    ASSERT_NE(field, nullptr) << name;
    *static_cast<V*>(field->access(field->owner->InstancePointer(object))) = value;
}

void ExpectVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ArtboardTest : public Support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The last argument is the pixel density; 0 stands for a screen that reports none, and the
        // device class then has to come from other facts such as the aspect.
        Host().SetScreen(1920, 1080, 0);
    }

    Artboard* MakeArtboard() {
        GameObject* object = GameObject::Create("Artboard");
        // The object is active, so adding the component wakes it at once and the camera exists
        // when this returns.
        return object->AddComponent<Artboard>();
    }

    // A child of the artboard whose box is Extents around its position.
    template <class T> T* MakeElement(Artboard* artboard, const Vector2& extents, const Vector3& position = {}) {
        GameObject* object = GameObject::Create("Element");
        object->GetTransform()->SetParent(artboard->GetTransform());
        object->GetTransform()->SetPosition(position);
        // The element wakes here, before it has its extents. What it does on waking therefore
        // knows nothing of the box, and the tests call Apply once everything is set.
        T* element = object->template AddComponent<T>();
        // With renderer bounds off the box comes from Extents, which are half sizes: {10, 50}
        // gives a box 20 wide and 100 high.
        element->UseRendererBounds = false;
        element->Extents = extents;
        return element;
    }
};

// The visible width is the height times the aspect: 640 x 1920 / 1080 = 1137.78, and 640 x 2048 /
// 1536 = 853.33. The centre stays at (568, -320), half of 1136 x 640, so the authored area has its
// top left corner at the origin and extends downwards into negative y. CalculateBounds(false)
// leaves the screen out and gives the authored size.
TEST_F(ArtboardTest, BoundsAndCameraFollowTheScreenAspect) {
    struct Case {
        int width, height;
        float visibleWidth;
    } cases[] = {{1920, 1080, 1137.7778f}, {2048, 1536, 853.3333f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Host().SetScreen(c.width, c.height, 0);
        Artboard* artboard = MakeArtboard();
        Engine::Camera* camera = artboard->Camera();
        ASSERT_NE(camera, nullptr) << "made when the artboard woke";
        EXPECT_EQ(camera->GetTransform()->Parent(), artboard->GetTransform());
        EXPECT_EQ(camera->Name(), "Camera");
        EXPECT_FLOAT_EQ(camera->NearClipPlane(), 1.0f);
        EXPECT_TRUE(camera->Orthographic());
        // Half of the 640 units of height, as an orthographic size counts from the centre to the
        // edge.
        EXPECT_FLOAT_EQ(camera->OrthographicSize(), 320.0f);
        EXPECT_FLOAT_EQ(camera->Depth(), -1.0f);
        EXPECT_EQ(camera->ClearFlags(), Engine::CameraClearFlags::SolidColor);
        EXPECT_EQ(camera->BackgroundColor(), Engine::Color(1, 1, 1, 1));
        EXPECT_EQ(camera->CullingMask(), 1u);
        ExpectVector(camera->GetTransform()->Position(), {568, -320, -10});

        const Engine::Bounds bounds = artboard->Bounds();
        ExpectVector(bounds.center, {568, -320, 0});
        ExpectVector(bounds.Size(), {c.visibleWidth, 640, 0});
        ExpectVector(artboard->CalculateBounds(false).Size(), {1136, 640, 0});
        // Removed at once, so the next case does not run beside this artboard and its camera.
        Engine::Object::DestroyImmediate(artboard->GetGameObject());
    }
}

// The screen stands upright throughout; only the permitted rotations change. With landscape
// allowed the width is 640 x 1920 / 1080 = 1137.78, and with portrait alone it is 640 x 1080 /
// 1920 = 360. With nothing allowed, the camera's aspect gives the same 360 and one warning is
// logged.
TEST_F(ArtboardTest, RotationPermissionsChooseTheWidth) {
    Host().SetScreen(1080, 1920, 0);
    Artboard* artboard = MakeArtboard();
    EXPECT_NEAR(artboard->Bounds().Size().x, 1137.78f, 0.01f) << "landscape allowed: the long side across";
    Engine::Screen::SetAutorotateToLandscapeLeft(false);
    Engine::Screen::SetAutorotateToLandscapeRight(false);
    Engine::Screen::SetAutorotateToPortrait(true);
    EXPECT_NEAR(artboard->Bounds().Size().x, 360.0f, 0.01f) << "portrait only: the short side across";
    Engine::Screen::SetAutorotateToPortrait(false);
    EXPECT_NEAR(artboard->Bounds().Size().x, 360.0f, 0.01f) << "none allowed: the camera's own aspect";
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, Artboard::InvalidRotationWarning), 1u);
}

// Layer 37 folds to 37 - 32 = 5, and both the camera's mask and the active objects must use the
// folded number. The inactive child keeps layer 0. A background that is not opaque makes the
// camera clear depth only, so what was drawn before stays visible.
TEST_F(ArtboardTest, ApplyLocksActiveObjectsToTheLayerAndReusesACamera) {
    GameObject* object = GameObject::Create("Artboard");
    GameObject* cameraObject = GameObject::Create("Own camera");
    cameraObject->GetTransform()->SetParent(object->GetTransform());
    auto* ownCamera = cameraObject->AddComponent<Engine::Camera>();
    GameObject* active = GameObject::Create("Active");
    active->GetTransform()->SetParent(object->GetTransform());
    GameObject* inactive = GameObject::Create("Inactive");
    inactive->GetTransform()->SetParent(object->GetTransform());
    inactive->SetActive(false);

    // Added after the children, because the artboard looks for an existing camera as it wakes and
    // would otherwise make one.
    auto* artboard = object->AddComponent<Artboard>();
    EXPECT_EQ(artboard->Camera(), ownCamera);
    artboard->Layer = 37;
    artboard->BackgroundOpaque = false;
    artboard->Apply();
    EXPECT_EQ(ownCamera->CullingMask(), 1u << 5) << "layer numbers fold into 0..31";
    EXPECT_EQ(ownCamera->ClearFlags(), Engine::CameraClearFlags::Depth);
    EXPECT_EQ(object->Layer(), 5);
    EXPECT_EQ(active->Layer(), 5);
    EXPECT_EQ(inactive->Layer(), 0);
}

// Under an inactive parent the artboard does not wake, so Apply itself has to find the camera, and
// the search must include inactive objects. The count at the end shows that no second camera was
// made.
TEST_F(ArtboardTest, AHiddenArtboardUsesItsOwnCameraRatherThanMakingOne) {
    // As in an overlay content that is laid out before it first shows.
    GameObject* content = GameObject::Create("Content");
    content->SetActive(false);
    GameObject* object = GameObject::Create("Artboard");
    object->GetTransform()->SetParent(content->GetTransform());
    GameObject* cameraObject = GameObject::Create("Own camera");
    cameraObject->GetTransform()->SetParent(object->GetTransform());
    auto* ownCamera = cameraObject->AddComponent<Engine::Camera>();
    auto* artboard = object->AddComponent<Artboard>();
    artboard->Apply();
    EXPECT_EQ(artboard->Camera(), ownCamera);
    EXPECT_EQ(object->GetComponentsInChildren<Engine::Camera>(true).size(), 1u);
}

TEST_F(ArtboardTest, ElementWithoutArtboardThrows) {
    GameObject* object = GameObject::Create("Lonely");
    object->AddComponent<Artboard>();
    // The exception raised on waking is caught and logged by the engine, so the test goes on; the
    // direct call below lets it through to the caller.
    auto* anchor = object->AddComponent<Anchor>();
    EXPECT_EQ(CountLogs(Engine::LogType::Exception, "must be a child of Artboard component"), 1u)
        << "applying on wake fails, logged: the artboard on its own object does not count";
    EXPECT_THROW(anchor->GetArtboard(), Engine::InvalidOperationException);
}

TEST_F(ArtboardTest, AlignHonoursSafeAreaInsets) {
    // A notched phone in landscape: 44 pixels on the right, 63 at the bottom, 30 on top are unsafe.
    Host().SetScreen(2436, 1125, 0);
    // The rectangle is measured from the bottom left in pixels: it starts 63 up, and its width and
    // height leave 44 free on the right and 30 on top.
    Engine::Screen::SetSafeArea(Engine::Rect(0, 63, 2436 - 44, 1125 - 63 - 30));
    Artboard* artboard = MakeArtboard();
    const Engine::Bounds a = artboard->Bounds();
    // Pixels become units: 44 x 1136 / 2436 = 20.5 across, by the authored width and not the
    // visible one, and 63 x 640 / 1125 = 35.8 and 30 x 640 / 1125 = 17.1 upwards.
    const float right = 44.0f * 1136.0f / 2436.0f;
    const float bottom = 63.0f * 640.0f / 1125.0f;
    const float top = 30.0f * 640.0f / 1125.0f;

    // Half the box plus the padding gives the distance from an edge: 40 + 10 = 50 at the sides, 10
    // + 10 = 20 at top and bottom. The insets come on top of that, but the bottom one counts only
    // for BottomCenter; the bottom corners keep to the plain 20.
    struct Case {
        AlignMode mode;
        float x, y;
    } cases[] = {
        {AlignMode::TopLeft, a.Min().x + 50, a.Max().y - 20 - top},
        {AlignMode::TopCenter, a.center.x, a.Max().y - 20 - top},
        {AlignMode::TopRight, a.Max().x - 50 - right, a.Max().y - 20 - top},
        {AlignMode::MiddleLeft, a.Min().x + 50, a.center.y},
        {AlignMode::MiddleCenter, a.center.x, a.center.y},
        {AlignMode::MiddleRight, a.Max().x - 50 - right, a.center.y},
        {AlignMode::BottomLeft, a.Min().x + 50, a.Min().y + 20},
        {AlignMode::BottomCenter, a.center.x, a.Min().y + 20 + bottom},
        {AlignMode::BottomRight, a.Max().x - 50 - right, a.Min().y + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The start position differs from every target in x and y, while the 7 in z must survive
        // the alignment.
        auto* align = MakeElement<Align>(artboard, {40, 10}, {1, 2, 7});
        align->SetPadding({10, 10});
        align->SetMode(c.mode);
        align->Apply();
        ExpectVector(align->GetTransform()->Position(), {c.x, c.y, 7});

        // With insets ignored, the expected place is the one above with each inset taken back out,
        // only for the modes that had it.
        SetField(align, "m_IgnoreSafeAreaInsets", true);
        align->Apply();
        const float plainX =
            c.mode == AlignMode::TopRight || c.mode == AlignMode::MiddleRight || c.mode == AlignMode::BottomRight
                ? c.x + right
                : c.x;
        float plainY = c.y;
        // Relies on the three top modes having the lowest values of the enum.
        if (c.mode <= AlignMode::TopRight) plainY += top;
        if (c.mode == AlignMode::BottomCenter) plainY -= bottom;
        ExpectVector(align->GetTransform()->Position(), {plainX, plainY, 7});
        Engine::Object::DestroyImmediate(align->GetGameObject());
    }
}

TEST_F(ArtboardTest, AlignUsesRendererBoundsAndTheScaleFactor) {
    Artboard* artboard = MakeArtboard();
    GameObject* object = GameObject::Create("Button");
    object->GetTransform()->SetParent(artboard->GetTransform());
    object->GetTransform()->SetPosition({100, -100, 0});
    GameObject* art = GameObject::Create("Art");
    art->GetTransform()->SetParent(object->GetTransform());
    // The art sits off the object's origin, so the bounds centre at 110 differs from the object's
    // own x of 100. Alignment must place the art's edge, not the origin.
    art->GetTransform()->SetLocalPosition({10, 0, 0});
    art->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
        Engine::Mesh::Create({{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}}, {0, 1, 2, 0, 2, 3}));
    art->AddComponent<Engine::MeshRenderer>();

    auto* align = object->AddComponent<Align>();
    const Engine::Bounds own = align->Bounds();
    ExpectVector(own.center, {110, -100, 0});
    ExpectVector(own.Size(), {20, 20, 0});
    align->SetMode(AlignMode::MiddleLeft);
    align->SetPadding({5, 5});
    auto* scale = object->AddComponent<Scale>();
    scale->SetFactors({1, 2, 2}); // no density: a tablet, factor 2
    // Align is not applied by hand after this, so Scale has to bring the alignment up to date as
    // well as set the local scale.
    scale->Apply();
    // The left edge is at 568 - 568.89 = -0.89, so the object ends at x = 9.11.
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    // Scaled art spans 40 with its centre 20 right of the object; padding 5 x 2 each side.
    const float left = artboard->Bounds().Min().x;
    ExpectVector(object->GetTransform()->Position(), {left + 20 + 10 - 20, -320, 0});
}

// On a phone the second factor counts and on a pad the third. Halving in portrait is for phones
// alone: the upright phone gets 0.5 / 2 = 0.25, while the upright pad keeps its full 2.
TEST_F(ArtboardTest, ScaleFactorsByDeviceClass) {
    Engine::Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    Artboard* artboard = MakeArtboard();
    auto* scale = MakeElement<Align>(artboard, {1, 1})->GetGameObject()->AddComponent<Scale>();
    scale->SetFactors({1, 0.5f, 2});
    scale->SetHalfScaleInPhonePortrait(true);
    struct Case {
        int width, height;
        float dpi;
        Engine::ScreenOrientation orientation;
        float expected;
    } cases[] = {
        {1334, 750, 326, Engine::ScreenOrientation::LandscapeLeft, 0.5f},
        {750, 1334, 326, Engine::ScreenOrientation::Portrait, 0.25f},
        {1536, 2048, 264, Engine::ScreenOrientation::Portrait, 2.0f},
    };
    for (const Case& c : cases) {
        Host().SetScreen(c.width, c.height, c.dpi);
        Engine::Screen::SetOrientation(c.orientation);
        scale->Apply();
        EXPECT_FLOAT_EQ(scale->GetTransform()->LocalScale().x, c.expected) << c.width;
    }
    // Two entries instead of three, so neither 3 is used.
    scale->SetFactors({3, 3});
    EXPECT_FLOAT_EQ(scale->Factor(), 1.0f) << "a factor list of the wrong length counts as none";
}

// 640 units over 400 points make 1.6 units a point, so a margin of 10 points is 16 units. For
// TopLeft the visible width is 1280 and the left edge -72; the box's left side lands at -56 and
// its centre, 30 further on, at -26.
TEST_F(ArtboardTest, AnchorMarginsInPoints) {
    Engine::Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    Host().SetScreen(800, 400, 0); // 400 points high
    Artboard* artboard = MakeArtboard();
    const Engine::Bounds a = artboard->Bounds();
    struct Case {
        Anchor::Alignments alignment;
        float x, y; // where the matching point of the element's box lands
        // Which point of the box is compared: -1, 0 or 1 times the extents away from its centre,
        // so (-1, 1) is the top left corner.
        float boxX, boxY;
    } cases[] = {
        {Anchor::Alignments::TopLeft, a.Min().x + 16, a.Max().y - 16, -1, 1},
        {Anchor::Alignments::TopCenter, a.center.x, a.Max().y - 16, 0, 1},
        {Anchor::Alignments::TopRight, a.Max().x - 16, a.Max().y - 16, 1, 1},
        {Anchor::Alignments::BottomLeft, a.Min().x + 16, a.Min().y + 16, -1, -1},
        {Anchor::Alignments::BottomCenter, a.center.x, a.Min().y + 16, 0, -1},
        {Anchor::Alignments::BottomRight, a.Max().x - 16, a.Min().y + 16, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        auto* anchor = MakeElement<Anchor>(artboard, {30, 20}, {5, 5, 3});
        anchor->Alignment = c.alignment;
        anchor->MarginInPointsPhone = {10, 10};
        anchor->Apply();
        const Engine::Bounds e = anchor->Bounds();
        EXPECT_NEAR(e.center.x + c.boxX * 30, c.x, 1e-3f);
        EXPECT_NEAR(e.center.y + c.boxY * 20, c.y, 1e-3f);
        EXPECT_FLOAT_EQ(anchor->GetTransform()->Position().z, 3);
        Engine::Object::DestroyImmediate(anchor->GetGameObject());
    }
}

// MarginInPoints chooses anew on each call, so changes of platform and screen show without
// applying anything. The three margins differ, so the result tells which one was picked.
TEST_F(ArtboardTest, AnchorPicksTheDeviceMargin) {
    Artboard* artboard = MakeArtboard();
    auto* anchor = MakeElement<Anchor>(artboard, {1, 1});
    anchor->MarginInPointsPhone = {1, 1};
    anchor->MarginInPointsPad = {2, 2};
    anchor->MarginInPointsKindle = {3, 3};
    EXPECT_EQ(anchor->MarginInPoints(), Vector2(1, 1)) << "not device-specific: the phone margin";
    anchor->IsDeviceSpecific = true;
    EXPECT_EQ(anchor->MarginInPoints(), Vector2(3, 3)) << "Android";
    Engine::Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(anchor->MarginInPoints(), Vector2(1, 1)) << "16:9 without density: a phone";
    Host().SetScreen(2048, 1536, 0);
    EXPECT_EQ(anchor->MarginInPoints(), Vector2(2, 2)) << "4:3: a pad";
}

TEST_F(ArtboardTest, SizeInPointsChoosesTheHeightForTheBuild) {
    Host().SetScreen(1920, 1080, 420); // Android: 800 points high
    Artboard* artboard = MakeArtboard();
    auto* size = MakeElement<SizeInPoints>(artboard, {10, 50}); // 100 units high unscaled
    EXPECT_FALSE(size->IsInitialized()) << "nothing to measure while it had no extents";
    // Init fills in the heights only while this flag is unset; setting it by hand keeps the values
    // assigned below.
    SetField(size, "m_Initialized", true);
    size->HeightInPointsPhone = 100;
    size->HeightInPointsPad = 158;
    size->HeightInPointsKindle = 214;

    size->Apply();
    // One point is 640 / 800 = 0.8 units, so 214 points are 171.2 units, and a box of 100 units
    // needs a scale of 1.712.
    EXPECT_NEAR(size->GetTransform()->LocalScale().y, 214.0f * 640.0f / (800.0f * 100.0f), 1e-5f) << "Android entry";
    EXPECT_NEAR(size->HeightInPoints(), 214.0f, 1e-3f);
    size->IsDeviceSpecific = false;
    size->Apply();
    EXPECT_NEAR(size->HeightInPoints(), 100.0f, 1e-3f) << "not device-specific: the phone entry";

    size->HeightInPointsPhone = 0;
    size->Apply();
    // The corrected value is written back to the field, not just used for the calculation.
    EXPECT_EQ(size->HeightInPointsPhone, 1) << "heights are raised to at least one point";
}

TEST_F(ArtboardTest, SizeInPointsInitMeasuresOnce) {
    Host().SetScreen(1920, 1080, 420);
    Artboard* artboard = MakeArtboard();
    GameObject* object = GameObject::Create("Label");
    // Inactive until the extents are set, so that waking finds a height to measure.
    object->SetActive(false);
    object->GetTransform()->SetParent(artboard->GetTransform());
    auto* size = object->AddComponent<SizeInPoints>();
    size->UseRendererBounds = false;
    size->Extents = {10, 40}; // 80 units high
    auto* anchor = MakeElement<Anchor>(artboard, {5, 5});
    // The anchor has already woken, without its alignment. Its place in the corner later on
    // therefore shows that the size component applied it after scaling.
    anchor->GetTransform()->SetParent(object->GetTransform());
    anchor->Alignment = Anchor::Alignments::TopLeft;
    object->SetActive(true); // wakes: Init, scale, anchors

    // One point is 0.8 units here, hence 52.8 / 0.8 = 66. Android takes the Kindle entry, so the
    // final scale is 90 x 0.8 / 80 = 0.9.
    ASSERT_TRUE(size->IsInitialized());
    // Not a phone: measured at scale 0.66, 52.8 units = 66 points.
    EXPECT_EQ(size->HeightInPointsPad, 66);
    EXPECT_EQ(size->HeightInPointsPhone, 42);
    EXPECT_EQ(size->HeightInPointsKindle, 90);
    EXPECT_NEAR(object->GetTransform()->LocalScale().y, 90.0f * 640.0f / (800.0f * 80.0f), 1e-5f);
    const Engine::Bounds a = artboard->Bounds();
    const Engine::Bounds e = anchor->Bounds();
    EXPECT_NEAR(e.Min().x, a.Min().x, 1e-3f) << "the anchors below were applied";
    EXPECT_NEAR(e.Max().y, a.Max().y, 1e-3f);

    // Any value other than the measured 66 would do, as a second measurement would overwrite it.
    size->HeightInPointsPad = 7;
    size->Init();
    EXPECT_EQ(size->HeightInPointsPad, 7) << "once initialised, Init measures no more";
}

// The scale is the wanted height divided by the unscaled one, so a box without height has no
// answer. The scale stays at one and an error is logged.
TEST_F(ArtboardTest, SizeInPointsRefusesAZeroHeight) {
    Artboard* artboard = MakeArtboard();
    auto* size = MakeElement<SizeInPoints>(artboard, {0, 0});
    size->SetHeightInPoints(50);
    EXPECT_EQ(size->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "has no height"), 1u);
}

// The elements start in the opposite state to the one expected, left on and right off, so both
// have to be switched for the test to pass.
TEST_F(ArtboardTest, OverlaySwitchesItsElements) {
    GameObject* root = GameObject::Create("Overlay");
    auto* overlay = root->AddComponent<Overlay>();
    GameObject* left = GameObject::Create("Left");
    left->GetTransform()->SetParent(root->GetTransform());
    left->AddComponent<OverlayElement>()->SetOverlayType(OverlayType::iPhoneX_Notch_Left);
    GameObject* right = GameObject::Create("Right");
    right->GetTransform()->SetParent(root->GetTransform());
    right->AddComponent<OverlayElement>()->SetOverlayType(OverlayType::iPhoneX_Notch_Right);
    right->SetActive(false);

    overlay->SetActiveOverlay(OverlayType::iPhoneX_Notch_Right);
    overlay->OnOverlayTypeChanged();
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_TRUE(right->ActiveSelf()) << "inactive elements are found too";
}

TEST_F(ArtboardTest, ComponentsAreRegisteredWithTheirAuthoringDefaults) {
    GameObject* object = GameObject::Create("Authored");
    // Created by its registered name, as data would do it. The cast is unchecked and relies on
    // that name standing for Artboard; the assertion catches a null result.
    auto* artboard = static_cast<Artboard*>(Engine::TypeRegistry::AddComponent(object, "PelkLayout.Artboard"));
    ASSERT_NE(artboard, nullptr);
    EXPECT_EQ(artboard->Size, Vector2(1136, 640));
    for (const char* name : {"PelkLayout.Align", "PelkLayout.Anchor", "PelkLayout.Scale", "PelkLayout.SizeInPoints",
                             "PelkLayout.Overlay", "PelkLayout.OverlayElement", "PelkLayout.AlignMode",
                             "PelkLayout.Anchor.Alignments", "PelkLayout.ScaleDevice", "PelkLayout.OverlayType"})
        EXPECT_NE(Engine::Type::Find(name), nullptr) << name;
    const Engine::Type* sizeType = Engine::Type::Find("PelkLayout.SizeInPoints");
    ASSERT_NE(sizeType, nullptr);
    auto created = sizeType->CreateWithAuthoringDefaults();
    // A plain view of the object that "created" owns, valid only as long as that stays in scope.
    // It has no game object and has not woken, so the values are the bare defaults.
    auto* size = static_cast<SizeInPoints*>(created.get());
    EXPECT_TRUE(size->IsDeviceSpecific);
    EXPECT_TRUE(size->UseRendererBounds);
    EXPECT_TRUE(size->ApplyOnAwake);
    EXPECT_FALSE(size->IsInitialized());
    EXPECT_FALSE(Engine::Type::Find("PelkLayout.ArtboardElement")->CanCreate());
}

} // namespace
