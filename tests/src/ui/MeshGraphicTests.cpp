/*
 * Checks how a mesh asset becomes the vertex and index lists of a UI graphic, and what that
 * graphic reports to layout. Most tests make a graphic on a known rectangle, choose its modes,
 * rebuild it and compare single vertices with hand-worked positions. Settings have to precede the
 * rebuild, because Vertices() shows the result of the last one. A second, kept stream sits behind
 * those vertices, so some tests go through canvas updates instead, to see when old geometry is
 * reused. The lists come from a shared pool, which the last test counts.
 */
#include "UITestSupport.h"

#include "src/ui/ListPool.h"
#include "src/ui/MeshGraphic.h"

#include "engine/core/LogType.h"
#include "engine/render/Mesh.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutUtility.h"

#include <functional>

using Engine::Color;
using Engine::Color32;
using Engine::GameObject;
using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;
using PelkUI::MeshGraphic;
using PelkUI::MeshGraphicAlignMode;
using PelkUI::MeshGraphicColorMode;
using PelkUI::MeshGraphicScaleMode;

namespace {

// A quad from (x0, y0) to (x1, y1) with red, green, blue and white corners.
Engine::Asset<Mesh> Quad(float x0, float y0, float x1, float y1, std::vector<Vector2> uv = {}) {
    // Corners run lower left, upper left, upper right, lower right, so vertices 0 and 2 are
    // opposite corners and are enough to pin down scale and offset. The depth of 3 is there to be
    // noticed if it ever reached the graphic.
    return Mesh::Create({{x0, y0, 3}, {x0, y1, 3}, {x1, y1, 3}, {x1, y0, 3}}, {0, 1, 2, 2, 3, 0},
                        {Color::Red(), Color::Green(), Color::Blue(), Color::White()}, std::move(uv));
}

class MeshGraphicTest : public UITest::UIFixture {
protected:
    // A graphic on a 100 x 100 rectangle; with `centred` the pivot (and so the rectangle's centre) is at the origin.
    MeshGraphic* MakeGraphic(Engine::Asset<Mesh> mesh, bool centred = true) {
        GameObject* object = Element("Mesh", {0, 0, 100, 100});
        // Vertex positions are measured from the pivot: with it in the middle the rectangle spans
        // -50 to 50 on both axes, otherwise 0 to 100.
        if (centred) Engine::UI::RectTransform::Of(object)->SetPivot({0.5f, 0.5f});
        auto* graphic = object->AddComponent<MeshGraphic>();
        graphic->SetMesh(std::move(mesh));
        return graphic;
    }
};

} // namespace

TEST_F(MeshGraphicTest, ScaleModesMapMeshUnitsToTheRectangle) {
    // The width ratio is 100 / 2 = 50 and the height ratio 100 / 1 = 100. AspectFit uses the
    // smaller for both axes, AspectFill the larger, and Fill gives each axis its own. An axis that
    // a mode does not fill falls back to the 10 pixels per unit.
    struct Case {
        MeshGraphicScaleMode mode;
        Vector2 scale;
    };
    // A 2 x 1 mesh centred on the origin in a 100 x 100 rectangle, 10 pixels per unit.
    const Case cases[] = {
        {MeshGraphicScaleMode::None, {10, 10}},           {MeshGraphicScaleMode::AspectFit, {50, 50}},
        {MeshGraphicScaleMode::AspectFill, {100, 100}},   {MeshGraphicScaleMode::Fill, {50, 100}},
        {MeshGraphicScaleMode::FillHorizontal, {50, 10}}, {MeshGraphicScaleMode::FillVertical, {10, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MeshGraphic* graphic = MakeGraphic(Quad(-1, -0.5f, 1, 0.5f));
        graphic->SetPixelsPerUnit(10);
        graphic->SetScaleMode(c.mode);
        graphic->Rebuild();
        // Stops the test here if the count is wrong, since vertices 0 and 2 are indexed below.
        // Vertex 2 is mesh corner (1, 0.5), so Fill with its scale of (50, 100) puts it at (50,
        // 50, 0).
        ASSERT_EQ(graphic->Vertices().size(), 4u);
        // The mesh's z is dropped.
        EXPECT_EQ(graphic->Vertices()[2].position, Vector3(c.scale.x, c.scale.y * 0.5f, 0));
        EXPECT_EQ(graphic->Vertices()[0].position, Vector3(-c.scale.x, -c.scale.y * 0.5f, 0));
        EXPECT_EQ(graphic->Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
        // Removed at once so that the next case starts without this graphic on the canvas.
        GameObject::DestroyImmediate(graphic->GetGameObject());
    }
}

TEST_F(MeshGraphicTest, FlatMeshesKeepAScaleOfOneWhereTheyHaveNoExtent) {
    // A height of zero has no usable ratio, as 100 / 0 is infinite. The expected y of 0 catches
    // that: zero times infinity is NaN, which does not compare equal to 0.
    struct Case {
        MeshGraphicScaleMode mode;
        Vector3 topRight;
    };
    // A 2 x 0 line in a 100 x 100 rectangle: the aspect modes take the width's ratio of 50.
    const Case cases[] = {{MeshGraphicScaleMode::AspectFit, {50, 0, 0}},
                          {MeshGraphicScaleMode::AspectFill, {50, 0, 0}},
                          {MeshGraphicScaleMode::Fill, {50, 0, 0}},
                          {MeshGraphicScaleMode::FillVertical, {0, 0, 0}}}; // 0 pixels per unit across
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MeshGraphic* graphic = MakeGraphic(Quad(-1, 0, 1, 0));
        // Pixels per unit are left unset here, which is why FillVertical collapses the line to x =
        // 0 while the width-driven modes give 1 * 50.
        graphic->SetScaleMode(c.mode);
        graphic->Rebuild();
        EXPECT_EQ(graphic->Vertices()[2].position, c.topRight);
        GameObject::DestroyImmediate(graphic->GetGameObject());
    }
}

TEST_F(MeshGraphicTest, AlignModesPlaceTheScaledMeshInTheRectangle) {
    // The scaled mesh is 50 x 50 and leaves 50 pixels free on each axis. Left and lower use none
    // of that space, centre and middle half of it (25), right and upper all 50. None happens to
    // match UpperRight for this mesh, because its lower-left corner is also its origin.
    struct Case {
        MeshGraphicAlignMode mode;
        Vector3 lowerLeft; // where the mesh's lower-left corner lands
    };
    // A 1 x 1 mesh from the origin, 50 pixels per unit, in the rectangle (0, 0, 100, 100).
    const Case cases[] = {
        {MeshGraphicAlignMode::UpperLeft, {0, 50, 0}},
        {MeshGraphicAlignMode::UpperCenter, {25, 50, 0}},
        {MeshGraphicAlignMode::UpperRight, {50, 50, 0}},
        {MeshGraphicAlignMode::MiddleLeft, {0, 25, 0}},
        {MeshGraphicAlignMode::MiddleCenter, {25, 25, 0}},
        {MeshGraphicAlignMode::MiddleRight, {50, 25, 0}},
        {MeshGraphicAlignMode::LowerLeft, {0, 0, 0}},
        {MeshGraphicAlignMode::LowerCenter, {25, 0, 0}},
        {MeshGraphicAlignMode::LowerRight, {50, 0, 0}},
        // None ignores the bounds: the mesh's origin sits on the rectangle's centre.
        {MeshGraphicAlignMode::None, {50, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The pivot stays at the lower-left corner, so the expected positions can be read straight
        // off the rectangle (0, 0, 100, 100).
        MeshGraphic* graphic = MakeGraphic(Quad(0, 0, 1, 1), false);
        graphic->SetPixelsPerUnit(50);
        graphic->SetAlignMode(c.mode);
        graphic->Rebuild();
        EXPECT_EQ(graphic->Vertices()[0].position, c.lowerLeft);
        // The opposite corner shows that alignment moves the mesh without changing its 50 x 50
        // size.
        EXPECT_EQ(graphic->Vertices()[2].position, c.lowerLeft + Vector3(50, 50, 0));
        GameObject::DestroyImmediate(graphic->GetGameObject());
    }

    // The example of a centred 50 x 50 mesh in a centred rectangle: upper left moves it by (-25, +25).
    MeshGraphic* centred = MakeGraphic(Quad(-0.5f, -0.5f, 0.5f, 0.5f));
    centred->SetPixelsPerUnit(50);
    centred->SetAlignMode(MeshGraphicAlignMode::UpperLeft);
    centred->Rebuild();
    // The corner starts at -0.5 * 50 = -25 on both axes, and the move by (-25, +25) takes it to
    // (-50, 0).
    EXPECT_EQ(centred->Vertices()[0].position, Vector3(-50, 0, 0));
}

TEST_F(MeshGraphicTest, ColourModesAndTextureCoordinates) {
    MeshGraphic* graphic = MakeGraphic(Quad(0, 0, 1, 1, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    graphic->SetColor(Color(1, 0.5f, 0, 1));
    graphic->Rebuild();
    // No colour mode has been chosen yet, so the graphic's colour replaces the four corner
    // colours. The half green channel is 127.5 of 255 and has to round up to 128.
    for (const auto& v : graphic->Vertices())
        EXPECT_EQ(v.color, Color32(255, 128, 0, 255));
    EXPECT_EQ(graphic->Vertices()[2].uv0, Vector2(1, 1));

    graphic->SetColorMode(MeshGraphicColorMode::VertexColor);
    graphic->Rebuild();
    // These are the mesh's own colours in the order Quad lists them. The white corner is the
    // telling one: tinted by the graphic's colour it would come out as (255, 128, 0).
    const Color32 expected[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(graphic->Vertices()[i].color, expected[i]);

    // Without mesh colours the vertices take the graphic's; without uv they keep the default.
    graphic->SetMesh(Mesh::Create({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2}));
    // The mode is still VertexColor, so the graphic's colour appears here because the mesh has
    // none, not because of the mode.
    graphic->Rebuild();
    for (const auto& v : graphic->Vertices()) {
        EXPECT_EQ(v.color, Color32(255, 128, 0, 255));
        EXPECT_EQ(v.uv0, Engine::UI::UIVertex().uv0);
    }
}

TEST_F(MeshGraphicTest, NothingIsDrawnWithoutAReadableMeshOrWithoutTriangles) {
    MeshGraphic* graphic = MakeGraphic(nullptr);
    graphic->Rebuild();
    EXPECT_TRUE(graphic->Vertices().empty());

    auto hidden = Quad(0, 0, 1, 1);
    // The mesh object still exists after this but its data can no longer be read, which is a
    // different case from the null mesh above. Neither may log an error.
    hidden->UploadMeshData(true);
    graphic->SetMesh(hidden);
    graphic->Rebuild();
    EXPECT_TRUE(graphic->Vertices().empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);

    // Vertices but no triangles: the stream never counts as kept, and nothing is drawn.
    graphic->SetMesh(Mesh::Create({{0, 0, 0}, {0, 1, 0}}, {}));
    graphic->Rebuild();
    EXPECT_TRUE(graphic->Indices().empty());
    EXPECT_TRUE(graphic->CachedIndices().empty());
}

// Only the setters and RebuildMesh drop the kept stream: a resize, a new colour or an edited mesh repopulates the
// graphic with the old vertices until its owner calls RebuildMesh.
TEST_F(MeshGraphicTest, TheKeptStreamIsDroppedOnlyByTheSettersAndRebuildMesh) {
    // The mesh is 2 x 2, so filling the 100 x 100 rectangle scales it by 50 and puts vertex 2 at
    // (50, 50).
    MeshGraphic* graphic = MakeGraphic(Quad(-1, -1, 1, 1));
    graphic->SetScaleMode(MeshGraphicScaleMode::Fill);
    // The canvas update also clears the dirty flag, which the check after the repeated setters
    // depends on.
    Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(graphic->Vertices()[2].position, Vector3(50, 50, 0));
    ASSERT_FALSE(graphic->CachedVertices().empty());

    // Setting what it already holds neither drops the stream nor dirties the graphic.
    graphic->SetMesh(graphic->Mesh());
    graphic->SetScaleMode(MeshGraphicScaleMode::Fill);
    EXPECT_FALSE(graphic->VerticesDirty());
    EXPECT_FALSE(graphic->CachedVertices().empty());

    // The cases form one sequence on the same graphic and must keep their order. The corner
    // expected before RebuildMesh is the rebuilt corner of the case before it, for example (20,
    // 10) after the resize.
    struct Case {
        const char* name;
        std::function<void()> change;
        Vector3 corner; // vertex 2 before and after RebuildMesh
        Vector3 rebuilt;
        Color32 firstColour;
        Color32 rebuiltColour;
    };
    const Color32 white(255, 255, 255, 255), blue(0, 0, 255, 255);
    const Case cases[] = {
        {"resized",
         [&] {
             // 40 x 20 pixels over a 2 x 2 mesh give scales of 20 and 10, so corner (1, 1) should
             // land on (20, 10) once the stream is rebuilt.
             Engine::UI::RectTransform::Of(graphic->GetGameObject())->SetSizeDelta({40, 20});
         },
         Vector3(50, 50, 0), Vector3(20, 10, 0), white, white},
        {"recoloured", [&] { graphic->SetColor(Color::Blue()); }, Vector3(20, 10, 0), Vector3(20, 10, 0), white, blue},
        {"mesh edited",
         [&] {
             // The mesh now runs from -1 to 3 and is 4 units wide, so the horizontal scale becomes
             // 40 / 4 = 10 and x = 3 lands on 30. That is past the rectangle's edge at 20, because
             // the mesh's origin stays on the centre. The scale follows the bounds, so they are
             // recalculated along with the vertices.
             graphic->Mesh()->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {3, 1, 0}, {3, -1, 0}});
             graphic->Mesh()->RecalculateBounds();
         },
         Vector3(20, 10, 0), Vector3(30, 10, 0), blue, blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Engine::UI::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(graphic->Vertices()[2].position, c.corner);
        EXPECT_EQ(graphic->Vertices()[0].color, c.firstColour);
        graphic->RebuildMesh();
        EXPECT_TRUE(graphic->CachedVertices().empty());
        // RebuildMesh has emptied the kept stream. Marking the graphic dirty makes the following
        // canvas update repopulate it from the mesh.
        graphic->SetVerticesDirty();
        Engine::UI::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(graphic->Vertices()[2].position, c.rebuilt);
        EXPECT_EQ(graphic->Vertices()[0].color, c.rebuiltColour);
    }

    // A setter that changes a value drops the stream at once.
    graphic->SetPixelsPerUnit(3);
    EXPECT_TRUE(graphic->CachedVertices().empty());
    EXPECT_TRUE(graphic->VerticesDirty());
}

TEST_F(MeshGraphicTest, LayoutAnswersComeFromTheMeshBounds) {
    // A value of -1 means that the graphic states no size. The mesh measures 2 * 10 = 20 by 1 * 10
    // = 10 pixels; with scale mode None that is both minimum and preferred size, while AspectFit
    // only prefers it because it can adapt to another size.
    struct Case {
        const char* name;
        bool withMesh;
        MeshGraphicScaleMode mode;
        float minWidth, preferredWidth, minHeight, preferredHeight;
    };
    // A 2 x 1 mesh at 10 pixels per unit.
    const Case cases[] = {
        {"exact size", true, MeshGraphicScaleMode::None, 20, 20, 10, 10},
        {"filling prefers", true, MeshGraphicScaleMode::AspectFit, -1, 20, -1, 10},
        {"no mesh", false, MeshGraphicScaleMode::None, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshGraphic* graphic = MakeGraphic(c.withMesh ? Quad(-1, -0.5f, 1, 0.5f) : nullptr);
        graphic->SetPixelsPerUnit(10);
        graphic->SetScaleMode(c.mode);
        graphic->CalculateLayoutInputHorizontal();
        graphic->CalculateLayoutInputVertical();
        EXPECT_EQ(graphic->MinWidth(), c.minWidth);
        EXPECT_EQ(graphic->PreferredWidth(), c.preferredWidth);
        EXPECT_EQ(graphic->FlexibleWidth(), 1.0f);
        EXPECT_EQ(graphic->MinHeight(), c.minHeight);
        EXPECT_EQ(graphic->PreferredHeight(), c.preferredHeight);
        EXPECT_EQ(graphic->FlexibleHeight(), 1.0f);
        EXPECT_EQ(graphic->LayoutPriority(), 0);
        GameObject::DestroyImmediate(graphic->GetGameObject());
    }

    // A row lays out mesh graphics at their mesh size.
    GameObject* row = Element("Row", {0, 0, 60, 50});
    auto* group = row->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    MeshGraphic* small = nullptr;
    // The cells start 10 wide, so a final width of 20 for the first one can only come from the
    // layout group.
    for (float width : {2.0f, 4.0f}) {
        auto* graphic = Element("Cell", {0, 0, 10, 10}, row)->AddComponent<MeshGraphic>();
        graphic->SetMesh(Quad(0, 0, width, 1));
        graphic->SetPixelsPerUnit(10);
        if (!small) small = graphic;
    }
    Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Engine::UI::LayoutUtility::GetPreferredWidth(*small->GetRectTransform()), 20.0f);
    EXPECT_EQ(small->GetRectTransform()->GetRect().width, 20.0f);
    EXPECT_EQ(group->PreferredWidth(), 60.0f);
}

TEST_F(MeshGraphicTest, ResizingToTheBounds) {
    MeshGraphic* graphic = MakeGraphic(Quad(-1, -0.5f, 1, 0.5f));
    graphic->SetPixelsPerUnit(10);
    graphic->ResizeRectTransformToBounds();
    EXPECT_EQ(graphic->GetRectTransform()->SizeDelta(), Vector2(20, 10));
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Resizing RectTransform to Bounds for Mesh"), 1u);

    // Without a mesh there are no bounds to take a size from: the call logs an error and must
    // leave the earlier 20 x 10 in place.
    graphic->SetMesh(nullptr);
    graphic->ResizeRectTransformToBounds();
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "without a mesh"), 1u);
    EXPECT_EQ(graphic->GetRectTransform()->SizeDelta(), Vector2(20, 10));
}

TEST_F(MeshGraphicTest, CopiesTakeTheirOwnListsAndDestroyedGraphicsReturnThem) {
    using Vertices = PelkUI::ListPool<Engine::UI::UIVertex>;
    MeshGraphic* graphic = MakeGraphic(Quad(0, 0, 1, 1));
    graphic->SetPixelsPerUnit(50);
    graphic->Rebuild();
    auto* copy =
        GameObject::Instantiate(graphic->GetGameObject(), GetCanvas()->GetTransform())->GetComponent<MeshGraphic>();
    // A different scale makes sharing visible: if both graphics wrote to one list, rebuilding the
    // copy would move the original's corner from (50, 50) to (20, 20).
    copy->SetPixelsPerUnit(20);
    copy->Rebuild();
    EXPECT_NE(&copy->CachedVertices(), &graphic->CachedVertices());
    EXPECT_EQ(graphic->Vertices()[2].position, Vector3(50, 50, 0));
    EXPECT_EQ(copy->Vertices()[2].position, Vector3(20, 20, 0));

    // The pool is shared by all graphics and may already hold lists, so the test compares against
    // this count instead of a fixed number. Each of the two destroyed graphics must give back one
    // vertex list.
    const int pooled = Vertices::CountInactive();
    GameObject::DestroyImmediate(copy->GetGameObject());
    GameObject::DestroyImmediate(graphic->GetGameObject());
    EXPECT_EQ(Vertices::CountInactive(), pooled + 2);
}
