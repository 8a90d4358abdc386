/*
 * Checks the playset's helpers: the search for the closest point on a Bezier curve, the copying of
 * meshes into editable data and back, the storing of types by name, and the visibility of objects.
 * The curve, mesh and type tests call the helpers directly on small values whose answers can be
 * worked out by hand. The visibility test needs a running engine, because its answer depends on
 * what a camera drew in the last step.
 */
#include "EngineTest.h"

#include "src/playset/sockets/Socket.h"
#include "src/playset/utils/CubicBezierCurveUtil.h"
#include "src/playset/utils/UtilityExtensions.h"
#include "src/playset/utils/mesh/MeshData.h"
#include "src/playset/utils/propertyattributes/SubclassAttribute.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/Type.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <limits>
#include <string>

using Engine::Vector3;
using PelkPlayset::Utils::CubicBezierCurveUtil;
using PelkPlayset::Utils::UtilityExtensions;
using PelkPlayset::Utils::Mesh::MeshData;
using PelkPlayset::Utils::PropertyAttributes::SubclassAttribute;

// Piece kinds as a scene declares them: plain classes below an abstract base, made only with an argument.
namespace KindSample {
class Kind {
public:
    explicit Kind(int count) : m_Count(count) {}
    virtual ~Kind() = default;
    virtual int Count() const { return m_Count; }

private:
    int m_Count;
};
class Duck : public Kind {
public:
    explicit Duck(int count) : Kind(count) {}
};
// Two levels below Kind and registered with Duck alone as its base, so a check against Kind has to
// go through Duck.
class Rubber : public Duck {
public:
    explicit Rubber(int count) : Duck(count) {}
};
} // namespace KindSample

ENGINE_TYPE(KindSample::Kind, "KindSample.Kind") {}
ENGINE_TYPE(KindSample::Duck, "KindSample.Duck") {
    type.Base<KindSample::Kind>();
}
ENGINE_TYPE(KindSample::Rubber, "KindSample.Rubber") {
    type.Base<KindSample::Duck>();
}

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// A straight curve from (0, 0, 0) to (3, 0, 0) with evenly spaced controls: t is x / 3.
const Vector3 P0{0, 0, 0}, P1{1, 0, 0}, P2{2, 0, 0}, P3{3, 0, 0};

TEST(CubicBezierCurveUtilTest, TheClosestParameterIsFoundToWithinTheThreshold) {
    const struct {
        Vector3 pos;
        float threshold, expected;
    } cases[] = {{{1.5f, 5, 0}, 0.001f, 0.5f},
                 {{0.75f, -2, 1}, 0.001f, 0.25f},
                 {{9, 0, 0}, 0.01f, 1.0f},
                 {{-4, 1, 0}, 0.01f, 0.0f},
                 {{1.5f, 5, 0}, 0.3f, 0.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(CubicBezierCurveUtil::GetClosestParam(c.pos, P0, P1, P2, P3, c.threshold), c.expected, c.threshold)
            << c.pos.ToString() << " " << c.threshold;
    // A search over part of the curve stays in it.
    EXPECT_NEAR(CubicBezierCurveUtil::GetClosestParamRec({0, 1, 0}, P0, P1, P2, P3, 0.5f, 1.0f, 0.001f), 0.5f, 0.001f);
}

TEST(CubicBezierCurveUtilTest, AThresholdOfOneOrMoreAnswersTheMiddleWithoutEvaluatingTheCurve) {
    // A curve of NaN points would steer any evaluated step to the upper half.
    const Vector3 bad{NaN, NaN, NaN};
    for (float threshold : {1.0f, 2.5f})
        EXPECT_EQ(CubicBezierCurveUtil::GetClosestParam({1, 1, 1}, bad, bad, bad, bad, threshold), 0.5f) << threshold;
}

// Halving an interval cannot bring its width below zero, and a comparison with NaN is not true for
// any width, so the search needs an end of its own besides the threshold.
TEST(CubicBezierCurveUtilTest, AThresholdThatCanNeverBeMetStillEnds) {
    for (float threshold : {0.0f, -1.0f, NaN, 1e-30f}) {
        const float t = CubicBezierCurveUtil::GetClosestParam({1.5f, 5, 0}, P0, P1, P2, P3, threshold);
        EXPECT_NEAR(t, 0.5f, 1e-3f) << threshold; // as close as float distances at 5 away tell apart
    }
    const Vector3 bad{NaN, NaN, NaN};
    // With the steps going to the upper half, the midpoints run 0.5, 0.75, 0.875 and on towards 1.
    // Coming within 1e-6 takes about twenty halvings, so the search must not give up early either.
    EXPECT_NEAR(CubicBezierCurveUtil::GetClosestParam({0, 0, 0}, bad, bad, bad, bad, 0.0f), 1.0f, 1e-6f);
}

// A square of side 2 around the origin, made of two triangles that share a diagonal. An empty
// colour list stands for a mesh without that channel, and no normals are given.
Engine::Asset<Engine::Mesh> Quad(bool withColors) {
    const Engine::Color red = Engine::Color::Red();
    auto mesh =
        Engine::Mesh::Create({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 0, 2, 3},
                             withColors ? std::vector<Engine::Color>{red, red, red, red} : std::vector<Engine::Color>{},
                             {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, "quad");
    return mesh;
}

TEST(MeshDataTest, AMeshIsCopiedWithThePerVertexChannelsItHasAndBuiltBackTheSame) {
    for (bool withColors : {true, false}) {
        auto source = Quad(withColors);
        const MeshData data(*source);
        EXPECT_EQ(data.Vertices, source->Vertices());
        EXPECT_EQ(data.Triangles, source->Triangles());
        EXPECT_EQ(data.Colors.has_value(), withColors);
        EXPECT_TRUE(data.UV0.has_value());
        // A channel the mesh lacks becomes an unset optional, not an empty vector, and turns back
        // into an empty list in the built mesh.
        EXPECT_FALSE(data.Normals.has_value());

        auto built = data.CreateMesh("built");
        EXPECT_EQ(built->Name(), "built");
        EXPECT_EQ(built->Vertices(), source->Vertices());
        EXPECT_EQ(built->Triangles(), source->Triangles());
        EXPECT_EQ(built->Colors(), source->Colors());
        EXPECT_EQ(built->UV(), source->UV());
        EXPECT_TRUE(built->Normals().empty());
        EXPECT_EQ(built->GetBounds().Size(), Vector3(2, 2, 0));
    }
}

TEST(MeshDataTest, ABuilderShapedLikeASourceHasItsChannelsEmptyWithRoom) {
    MeshData source(*Quad(true));
    // Normals are added and UV0 is removed so that the channels differ from the quad's, and the
    // builder must follow the data it is given.
    source.Normals = std::vector<Vector3>(4, Vector3(0, 0, -1));
    source.UV0.reset();
    const MeshData builder(16, source);
    EXPECT_TRUE(builder.Vertices.empty());
    EXPECT_GE(builder.Vertices.capacity(), 16u);
    // Room for 16 vertices comes with room for 16 x 3 = 48 indices.
    EXPECT_GE(builder.Triangles.capacity(), 48u);
    ASSERT_TRUE(builder.Colors && builder.Normals);
    EXPECT_TRUE(builder.Colors->empty() && builder.Normals->empty());
    EXPECT_GE(builder.Normals->capacity(), 16u);
    EXPECT_FALSE(builder.UV0.has_value());
}

TEST(SubclassAttributeTest, AStoredNameReadsBackAsTheTypeItWasMadeFrom) {
    for (const Engine::Type* type :
         {Engine::Type::Of<PelkPlayset::Sockets::Socket>(), Engine::Type::Of<Engine::Camera>()}) {
        ASSERT_NE(type, nullptr);
        const std::string name = SubclassAttribute::GetSerializedName(type);
        EXPECT_EQ(name, type->FullName());
        EXPECT_EQ(SubclassAttribute::GetKeyType(name), type) << name;
    }
    EXPECT_EQ(SubclassAttribute::GetSerializedName(nullptr), "");

    // A plain class seen through its base reads back as its own class.
    const KindSample::Rubber rubber(2);
    const KindSample::Kind& kind = rubber;
    // Of is given the object here, so it finds the class the object has at run time; the declared
    // type of the reference would store KindSample.Kind.
    const std::string stored = SubclassAttribute::GetSerializedName(Engine::Type::Of(kind));
    EXPECT_EQ(stored, "KindSample.Rubber");
    const Engine::Type* read = SubclassAttribute::GetKeyType(stored);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read, Engine::Type::Of<KindSample::Rubber>());
    EXPECT_TRUE(read->Is(*Engine::Type::Of<KindSample::Kind>()));
    // The constructor needs a count, so the type can be found and compared but not created without
    // arguments.
    EXPECT_FALSE(read->CanCreate());
    // Lookup goes by the full name, so the short "Socket" finds nothing although the class itself
    // is registered and read back above.
    for (const char* key : {"", "PelkPlayset.Sockets.NoSuchThing", "Socket"})
        EXPECT_EQ(SubclassAttribute::GetKeyType(key), nullptr) << key;
}

// Adds nothing of its own; it gives the visibility test the engine setup and Step, which the plain
// tests above do without.
class UtilityExtensionsTest : public Support::EngineTest {};

// An orthographic camera of size 5 at (0, 0, -10) sees x and y in [-5, 5].
TEST_F(UtilityExtensionsTest, AnObjectIsVisibleWhileAnEnabledRendererOnItOrBelowWasDrawn) {
    // A square screen makes the view as wide as it is high, which the range of -5 to 5 in x
    // depends on.
    Engine::Screen::SetResolution(100, 100);
    Engine::GameObject* cameraObject = Engine::GameObject::Create("camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Engine::Camera>()->SetOrthographic(true);
    auto quad = [](const char* name, Vector3 at, Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
        object->GetTransform()->SetLocalPosition(at);
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Quad(true));
        object->AddComponent<Engine::MeshRenderer>();
        return object;
    };
    Engine::GameObject* root = Engine::GameObject::Create("root");
    Engine::GameObject* shown = quad("shown", {0, 0, 0}, root);
    // Its quad covers x from 19 to 21, far outside the view.
    Engine::GameObject* away = quad("away", {20, 0, 0}, nullptr);
    Engine::GameObject::Create("empty");
    // Visibility reflects a drawn frame, so one has to run before the first question, and another
    // after the renderer is disabled below.
    Step(1);
    // The root has no renderer of its own; the answer comes from the child.
    EXPECT_TRUE(UtilityExtensions::IsVisible<Engine::MeshRenderer>(root));
    EXPECT_TRUE(UtilityExtensions::IsVisible<Engine::Renderer>(shown));
    EXPECT_FALSE(UtilityExtensions::IsVisible<Engine::MeshRenderer>(away));
    EXPECT_FALSE(UtilityExtensions::IsVisible<Engine::MeshRenderer>(nullptr));

    shown->GetComponent<Engine::MeshRenderer>()->SetEnabled(false);
    Step(1);
    EXPECT_FALSE(UtilityExtensions::IsVisible<Engine::MeshRenderer>(root));
}

} // namespace
