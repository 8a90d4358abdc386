/*
 * Checks how a mesh animator behaves on a UI element, where its layers are mesh graphics drawn by
 * a canvas instead of mesh renderers. MakeCanvasRig builds a root canvas with one animated child;
 * the tests then change the animator or its layers and read the result back through GraphicOf,
 * ShownMeshes or the captured screen. They go from the layers' set-up through the sub-canvas and
 * raycaster to bounds, visibility and pixels. Components leave at the end of the frame, so a Step
 * has to come before a check that one is gone.
 */
#include "EngineTest.h"
#include "MeshTestSupport.h"

#include "src/mesh/MeshAnimatorCanvasLayer.h"
#include "src/mesh/MeshAnimatorLayer.h"
#include "src/ui/MeshGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

using Engine::GameObject;
using Engine::UI::Canvas;
using Engine::UI::GraphicRaycaster;
using MeshTest::MakeAnimation;
using PelkMesh::MeshAnimator;
using PelkMesh::MeshAnimatorCanvasLayer;
using Strings = std::vector<std::string>;

namespace {

class MeshAnimatorCanvasTest : public Support::EngineTest {
protected:
    struct Rig {
        GameObject* object;
        MeshAnimator* animator;
    };

    // An animator on a UI element of an overlay canvas; its layers are built when the animator is added.
    Rig MakeCanvasRig(const Engine::Asset<PelkMesh::MeshAnimation>& animation, bool optimise, bool raycast) {
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        GameObject* object = GameObject::Create("Animated");
        // Held inactive so that the parent, the animation and both flags are in place before the
        // animator wakes on activation.
        object->SetActive(false);
        object->GetTransform()->SetParent(root->GetTransform(), false);
        // Differs from the default layer 0, so a test can tell that the layer children take it
        // from the animator's object.
        object->SetLayer(5);
        Engine::UI::RectTransform::Of(object);
        object->AddComponent<PelkMesh::MeshAnimationSource>()->SetAnimation(animation);
        auto* animator = object->AddComponent<MeshAnimator>();
        animator->SetEnableCanvasOptimization(optimise);
        animator->SetRaycastTarget(raycast);
        object->SetActive(true);
        return {object, animator};
    }

    // Null stands both for an empty layer reference and for a layer without a MeshGraphic, so
    // callers need one check.
    static PelkUI::MeshGraphic* GraphicOf(const Engine::Ref<PelkMesh::AbstractMeshAnimatorLayer>& layer) {
        return layer ? layer->GetComponent<PelkUI::MeshGraphic>() : nullptr;
    }

    // Gives one entry per layer, in layer order. A layer without a graphic or mesh yields "-"
    // instead of shortening the list.
    static Strings ShownMeshes(const MeshAnimator* animator) {
        Strings names;
        for (const auto& layer : animator->Layers()) {
            const PelkUI::MeshGraphic* graphic = GraphicOf(layer);
            names.push_back(graphic && graphic->Mesh() ? graphic->Mesh()->Name() : "-");
        }
        return names;
    }
};

} // namespace

TEST_F(MeshAnimatorCanvasTest, AnimatorsOnUIElementsBuildMeshGraphicLayers) {
    // Three frames of two layers at 10 frames per second; the meshes are named by frame and layer,
    // so "f1l0" is frame 1 of layer 0.
    Rig rig = MakeCanvasRig(MakeAnimation(3, 2, 10), false, true);
    ASSERT_EQ(rig.animator->Layers().size(), 2u);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const auto& layer = rig.animator->Layers()[static_cast<size_t>(k)];
        ASSERT_TRUE(dynamic_cast<MeshAnimatorCanvasLayer*>(layer.Get()));
        GameObject* child = layer->GetGameObject();
        EXPECT_EQ(child->Name(), k == 0 ? "L0000" : "L0001");
        EXPECT_EQ(child->Layer(), 5);
        EXPECT_EQ(child->GetComponent<Engine::MeshRenderer>(), nullptr);
        const PelkUI::MeshGraphic* graphic = GraphicOf(layer);
        ASSERT_TRUE(graphic);
        EXPECT_EQ(graphic->AlignMode(), PelkUI::MeshGraphicAlignMode::None);
        EXPECT_EQ(graphic->ScaleMode(), PelkUI::MeshGraphicScaleMode::None);
        EXPECT_EQ(graphic->PixelsPerUnit(), 0);
        EXPECT_TRUE(graphic->RaycastTarget());
    }
    EXPECT_EQ(ShownMeshes(rig.animator), (Strings{"f0l0", "f0l1"}));

    rig.animator->Play();
    // One interval at 10 frames per second is 0.1 s, so a single step moves both layers to frame
    // 1.
    StepWithDelta(0.1);
    EXPECT_EQ(ShownMeshes(rig.animator), (Strings{"f1l0", "f1l1"}));

    // No sub-canvas was asked for.
    EXPECT_EQ(rig.object->GetComponent<Canvas>(), nullptr);
    // The raycast flag is on in this rig, yet without the optimisation it adds no raycaster.
    EXPECT_EQ(rig.object->GetComponent<GraphicRaycaster>(), nullptr);
}

TEST_F(MeshAnimatorCanvasTest, TheSubCanvasOverridesPixelPerfectAndFollowsTheRaycastFlag) {
    Rig rig = MakeCanvasRig(MakeAnimation(2, 1, 10), true, true);
    auto* canvas = rig.object->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->OverridePixelPerfect());
    EXPECT_FALSE(canvas->PixelPerfect());
    EXPECT_TRUE(rig.object->GetComponent<GraphicRaycaster>());

    // A canvas already there is reused, and its pixel-perfect flag is overridden.
    canvas->SetOverridePixelPerfect(false);
    // Both flags now hold the opposite of what a build leaves, so the checks below prove that
    // Build writes them again.
    canvas->SetPixelPerfect(true);
    rig.animator->SetRaycastTarget(false);
    rig.animator->Build(false);
    EXPECT_EQ(rig.object->GetComponents<Canvas>().size(), 1u);
    EXPECT_TRUE(canvas->OverridePixelPerfect());
    EXPECT_FALSE(canvas->PixelPerfect());
    Step(); // removals happen at the end of the frame
    EXPECT_FALSE(rig.object->GetComponent<GraphicRaycaster>());
    EXPECT_TRUE(rig.object->GetComponent<Canvas>());

    // Adding is idempotent: the second call finds the first raycaster and leaves one.
    rig.animator->AddGraphicRaycaster();
    rig.animator->AddGraphicRaycaster();
    EXPECT_EQ(rig.object->GetComponents<GraphicRaycaster>().size(), 1u);
    rig.animator->RemoveCanvasOptimization();
    // Asked again within the frame, the leaving canvas is not taken for a staying one.
    rig.animator->AddSubCanvas();
    // The old canvas goes here and the one just added stays, hence a count of one; the raycaster
    // is not brought back.
    Step();
    EXPECT_EQ(rig.object->GetComponents<Canvas>().size(), 1u);
    EXPECT_FALSE(rig.object->GetComponent<GraphicRaycaster>());

    // Without the optimisation, a build takes both away.
    rig.animator->SetEnableCanvasOptimization(false);
    rig.animator->Build(false);
    Step();
    EXPECT_FALSE(rig.object->GetComponent<Canvas>());
}

TEST_F(MeshAnimatorCanvasTest, CanvasLayersReportTheirMeshBoundsAndOwnActivity) {
    Rig rig = MakeCanvasRig(MakeAnimation(2, 1, 10), false, false);
    auto* layer = dynamic_cast<MeshAnimatorCanvasLayer*>(rig.animator->Layers()[0].Get());
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->Renderer()->RaycastTarget());
    // The meshes span (0, 0) to (1, 1) in their own units, wherever the layer is.
    rig.object->GetTransform()->SetPosition({300, 200, 0});
    EXPECT_EQ(layer->Bounds().Min(), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(layer->Bounds().Max(), Engine::Vector3(1, 1, 0));
    EXPECT_TRUE(layer->IsVisible());
    EXPECT_TRUE(rig.animator->IsVisible());

    // Active in itself counts, not in the hierarchy.
    rig.object->SetActive(false);
    EXPECT_TRUE(layer->IsVisible());
    rig.object->SetActive(true);
    // Switching off the layer's own object hides it, and with its only layer hidden the animator
    // counts as hidden too.
    layer->GetGameObject()->SetActive(false);
    EXPECT_FALSE(layer->IsVisible());
    EXPECT_FALSE(rig.animator->IsVisible());

    // Without a mesh the bounds shrink to a point at the origin, although the object itself stands
    // at (300, 200, 0).
    layer->ApplyMesh(nullptr);
    EXPECT_EQ(layer->Bounds().Size(), Engine::Vector3::Zero());
    EXPECT_EQ(layer->Bounds().center, Engine::Vector3::Zero());
}

TEST_F(MeshAnimatorCanvasTest, CanvasLayersDrawOnTheCanvasAtTheirPixelsPerUnit) {
    Engine::Screen::SetResolution(200, 100);
    Rig rig = MakeCanvasRig(MakeAnimation(1, 1, 10), true, false);
    auto* layer = dynamic_cast<MeshAnimatorCanvasLayer*>(rig.animator->Layers()[0].Get());
    ASSERT_TRUE(layer);
    // One unit becomes 40 pixels, which puts the corners at (100, 50), (100, 90) and (140, 50).
    layer->Renderer()->SetPixelsPerUnit(40);
    layer->Renderer()->SetColor(Engine::Color::Green());
    Step();
    // The triangle (0, 0), (0, 1), (1, 0) at 40 pixels per unit from the screen's centre (100, 50).
    auto screen = Engine::RenderSubsystem::Current().CaptureScreen();
    ASSERT_TRUE(screen);
    // Offset (5, 5) from the right-angled corner lies inside, since 5 + 5 is less than 40.
    EXPECT_EQ(screen->GetPixel(105, 55), Engine::Color::Green());
    // Offset (35, 35) is within the triangle's bounding box but past its sloped edge, since 35 +
    // 35 exceeds 40.
    EXPECT_EQ(screen->GetPixel(135, 85), Engine::Color::Black());
    // Five pixels left of the upright edge, so nothing is drawn there.
    EXPECT_EQ(screen->GetPixel(95, 55), Engine::Color::Black());
}
