/*
 * Checks how a graphic's triangles are built, rewritten by mesh effects and finally drawn. A small
 * graphic emits one triangle and an effect appends a shifted copy of whatever it receives, so the
 * vertex count and positions tell which effects ran and in what order. Changes take hold in
 * Canvas::ForceUpdateCanvases or Step, so each result is read after one of these. The last test
 * reads screen pixels instead, to check order and blending between canvases.
 */
#include "UIFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// One triangle over the left half of its rectangle.
class Wedge : public Graphic {
protected:
    // Corners go bottom left, top left, bottom middle: a 20 x 10 rectangle at the origin gives (0,
    // 0), (0, 10), (10, 0). The tests compare them by index, so this order matters.
    void OnPopulateMesh(VertexHelper& vh) override {
        vh.Clear();
        const Rect r = GetRectTransform()->GetRect();
        std::vector<UIVertex> stream(3);
        stream[0].position = {r.XMin(), r.YMin(), 0};
        stream[1].position = {r.XMin(), r.YMax(), 0};
        stream[2].position = {r.Center().x, r.YMin(), 0};
        for (UIVertex& v : stream)
            v.color = Color32(m_Color);
        vh.AddUIVertexTriangleStream(stream);
    }
};

// Appends a copy of the stream moved by an offset and recoloured, as an outline or shadow would.
class Echo : public BaseMeshEffect {
public:
    Vector3 offset;
    Color32 color;
    void ModifyMesh(VertexHelper& vh) override {
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        // Taken before the loop, because push_back grows the stream and a live size would keep the
        // loop running.
        const size_t original = stream.size();
        for (size_t i = 0; i < original; ++i) {
            // A copy, not a reference: the original must stay unchanged, and push_back may move
            // the storage.
            UIVertex v = stream[i];
            v.position = v.position + offset;
            v.color = color;
            stream.push_back(v);
        }
        // The stream already starts with the originals, so they must not stay in the helper as
        // well.
        vh.Clear();
        vh.AddUIVertexTriangleStream(stream);
    }
};

// Resolves the indices into a flat list, three vertices per triangle, so the tests need not know
// how vertices are shared.
std::vector<UIVertex> Stream(const Graphic& graphic) {
    std::vector<UIVertex> stream;
    for (int index : graphic.Indices())
        stream.push_back(graphic.Vertices()[static_cast<size_t>(index)]);
    return stream;
}

} // namespace

using GraphicTest = UIFixture;

TEST_F(GraphicTest, MeshEffectsRewriteTheStreamAfterTheGraphicInComponentOrder) {
    Canvas* canvas = MakeCanvas();
    GameObject* object = Element(canvas->GetGameObject(), "Wedge", {0, 0, 20, 10});
    auto* wedge = object->AddComponent<Wedge>();
    wedge->SetColor(Color::Red());
    auto* first = object->AddComponent<Echo>();
    first->offset = {100, 0, 0};
    first->color = Color32(0, 255, 0, 255);
    Canvas::ForceUpdateCanvases();

    std::vector<UIVertex> stream = Stream(*wedge);
    // 3 original vertices plus 3 copies; the copy of corner i sits at i + 3.
    ASSERT_EQ(stream.size(), 6u);
    const Vector3 corners[3] = {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stream[static_cast<size_t>(i)].position, corners[i]);
        EXPECT_EQ(stream[static_cast<size_t>(i)].color.r, 255);
        EXPECT_EQ(stream[static_cast<size_t>(i) + 3].position, corners[i] + Vector3(100, 0, 0));
        EXPECT_EQ(stream[static_cast<size_t>(i) + 3].color.g, 255);
    }

    // A second effect sees the first one's output: the stream doubles again.
    auto* second = object->AddComponent<Echo>();
    second->offset = {0, 50, 0};
    second->color = Color32(0, 0, 255, 255);
    // offset and color are plain fields, so setting them notifies nobody; the rebuild is asked for
    // here.
    wedge->SetVerticesDirty();
    Canvas::ForceUpdateCanvases();
    stream = Stream(*wedge);
    ASSERT_EQ(stream.size(), 12u);
    // Vertices 6 to 8 copy the originals and 9 to 11 copy the first echo, so 9 is corner 0 with
    // both offsets. Blue shows that the second effect ran last; the reverse order would leave it
    // green.
    EXPECT_EQ(stream[9].position, Vector3(100, 50, 0));
    EXPECT_EQ(stream[9].color.b, 255);

    // Disabling an effect rebuilds without it; a clean graphic keeps its stream.
    first->SetEnabled(false);
    // No SetVerticesDirty this time: disabling must request the rebuild by itself.
    second->SetEnabled(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Stream(*wedge).size(), 3u);
    EXPECT_FALSE(wedge->VerticesDirty());
    // Resizing the rectangle repopulates.
    object->GetComponent<RectTransform>()->SetSizeDelta({40, 10});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Stream(*wedge)[2].position, Vector3(20, 0, 0));
}

TEST_F(GraphicTest, VertexHelperRefusesIndicesPastItsVertices) {
    VertexHelper vh;
    vh.AddVert({0, 0, 0}, Color32(255, 255, 255, 255), {});
    vh.AddVert({1, 0, 0}, Color32(255, 255, 255, 255), {});
    vh.AddTriangle(0, 1, 2);
    vh.AddUIVertexStream(std::vector<UIVertex>(2), {0, 1, 5});
    vh.SetUIVertex(UIVertex(), 7);
    // One error for each refused call. The counts show that the refused stream left nothing
    // behind, not even its two vertices.
    EXPECT_EQ(CountLogs(LogType::Error), 3u);
    EXPECT_EQ(vh.CurrentVertCount(), 2);
    EXPECT_EQ(vh.CurrentIndexCount(), 0);
}

TEST_F(GraphicTest, OverlaysDrawAfterTheCamerasWithGroupAlphaAndSortingOrder) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::Green());
    Canvas* back = MakeCanvas("Back", 1);
    Canvas* front = MakeCanvas("Front", 2);
    Box(back->GetGameObject(), "Red", {0, 0, 100, 100}, Color::Red());
    Image* blue = Box(front->GetGameObject(), "Blue", {50, 0, 100, 100}, Color::Blue());
    Step();
    // Red covers x 0 to 100 and blue 50 to 150: 25 is red alone, 75 the overlap, 175 bare
    // background.
    EXPECT_EQ(Pixel(25, 50), Color32(255, 0, 0, 255));
    EXPECT_EQ(Pixel(75, 50), Color32(0, 0, 255, 255));
    EXPECT_EQ(Pixel(175, 50), Color32(0, 255, 0, 255));

    // Swapping the orders puts red on top; a half-transparent group lets the blue show through.
    back->SetSortingOrder(3);
    back->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Step();
    const Color32 mixed = Pixel(75, 50);
    // Half of 255 is 127.5 for each colour; the tolerance absorbs rounding.
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 127, 2);
    EXPECT_EQ(Pixel(125, 50), Color32(0, 0, 255, 255));

    blue->GetGameObject()->SetActive(false);
    Step();
    // With blue gone the camera's green returns, and the inactive graphic reports depth -1.
    EXPECT_EQ(Pixel(125, 50), Color32(0, 255, 0, 255));
    EXPECT_EQ(blue->Depth(), -1);
}
