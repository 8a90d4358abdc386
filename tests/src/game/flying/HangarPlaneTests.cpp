/*
 * Checks a plane model on display: which way it faces, on which side of the body its landing gears
 * sit, and how its bounding box is obtained. The fixture builds one model out of quads and gear
 * objects whose coordinates are local to it. Initialize sets facing and gear depth together, while
 * the box is measured from the renderers once and its size reused from then on.
 */
#include "EngineTest.h"

#include "src/game/flying/HangarLandingGear.h"
#include "src/game/flying/HangarPlane.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"

namespace {

using Aerivo::Flying::HangarLandingGear;
using Aerivo::Flying::HangarPlane;
using Engine::GameObject;
using Engine::Vector3;

// A display model at (3, 1): a 2 x 1 quad body centred 0.5 above the model, a landing gear in front (depth 0.2)
// and one behind (-0.3), and a switched-off part that neither counts for the box nor turns.
class HangarPlaneTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        m_Plane = GameObject::Create("Model")->AddComponent<HangarPlane>();
        m_Plane->GetTransform()->SetPosition({3, 1, 0});
        GameObject* body = Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Quad);
        body->GetTransform()->SetParent(m_Plane->GetTransform(), false);
        body->GetTransform()->SetLocalPosition({0, 0.5f, 0});
        body->GetTransform()->SetLocalScale({2, 1, 1});
        m_Front = Gear({0.5f, -0.2f, 0.2f});
        m_Back = Gear({-0.5f, -0.2f, -0.3f});
        GameObject* hidden = Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Quad);
        hidden->GetTransform()->SetParent(m_Plane->GetTransform(), false);
        // If it were counted, this part would stretch the box far beyond the body, and its depth
        // of 0.4 would change sign with the flip.
        hidden->GetTransform()->SetLocalPosition({5, 5, 0.4f});
        m_Hidden = hidden->AddComponent<HangarLandingGear>();
        hidden->SetActive(false);
    }
    Engine::Transform* Gear(const Vector3& local) {
        GameObject* object = GameObject::Create("Gear");
        object->GetTransform()->SetParent(m_Plane->GetTransform(), false);
        object->GetTransform()->SetLocalPosition(local);
        object->AddComponent<HangarLandingGear>();
        return object->GetTransform();
    }

    HangarPlane* m_Plane = nullptr;
    Engine::Transform* m_Front = nullptr;
    Engine::Transform* m_Back = nullptr;
    HangarLandingGear* m_Hidden = nullptr;
};

TEST_F(HangarPlaneTest, FlippedItFacesLeftWithEveryActiveGearBehindAndUnflippedInFront) {
    // The gears start on opposite sides yet end on the same one, so the flip decides the sign and
    // the old depth gives only the magnitude: 0.2 and -0.3 become -0.2 and -0.3 flipped, 0.2 and
    // 0.3 unflipped. Repeating the first case shows that going back and forth loses nothing.
    struct Case {
        bool flipped;
        float rightX, frontZ, backZ;
    } cases[] = {{true, -1, -0.2f, -0.3f}, {false, 1, 0.2f, 0.3f}, {true, -1, -0.2f, -0.3f}};
    for (const Case& c : cases) {
        m_Plane->Initialize(c.flipped);
        EXPECT_EQ(m_Plane->IsFlipped(), c.flipped);
        EXPECT_NEAR(m_Plane->Transform()->Right().x, c.rightX, 1e-5f) << c.flipped;
        EXPECT_NEAR(m_Front->LocalPosition().z, c.frontZ, 1e-5f) << c.flipped;
        EXPECT_NEAR(m_Back->LocalPosition().z, c.backZ, 1e-5f) << c.flipped;
        EXPECT_EQ(m_Front->LocalPosition().x, 0.5f);
        EXPECT_EQ(m_Front->LocalPosition().y, -0.2f);
    }
    EXPECT_FLOAT_EQ(m_Hidden->GetTransform()->LocalPosition().z, 0.4f) << "an inactive part is left alone";
}

TEST_F(HangarPlaneTest, TheBoxIsMeasuredOnceAndThenCarriedWithTheModel) {
    m_Plane->Initialize(false);
    const Engine::Bounds first = m_Plane->Bounds();
    EXPECT_TRUE(m_Plane->IsBoundsInitialized());
    // The body's centre is (3, 1 + 0.5) and its scale of 2 x 1 is the size of the quad; the gears
    // have no renderer and do not widen it.
    EXPECT_NEAR(first.center.x, 3, 1e-5f);
    EXPECT_NEAR(first.center.y, 1.5f, 1e-5f);
    EXPECT_NEAR(first.Size().x, 2, 1e-5f);
    EXPECT_NEAR(first.Size().y, 1, 1e-5f);
    // Moved, scaled and given another renderer, it keeps the measured size and its centre moves along.
    m_Plane->GetTransform()->SetPosition({-4, 0, 0});
    m_Plane->GetTransform()->SetLocalScale({2, 2, 1});
    Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Quad)
        ->GetTransform()
        ->SetParent(m_Plane->GetTransform(), false);
    const Engine::Bounds moved = m_Plane->Bounds();
    // The centre is carried as an offset of 0.5 up in the model's space, so the doubled scale puts
    // it at 0 + 0.5 * 2 = 1. The size is not rescaled: it stays 2 rather than 4.
    EXPECT_NEAR(moved.center.x, -4, 1e-5f);
    EXPECT_NEAR(moved.center.y, 1, 1e-5f);
    EXPECT_NEAR(moved.Size().x, 2, 1e-5f);
}

TEST_F(HangarPlaneTest, WithoutRenderersTheBoxIsEmptyAtTheWorldOrigin) {
    HangarPlane* bare = GameObject::Create("Bare")->AddComponent<HangarPlane>();
    // Placed away from the origin, so that a box centred on the model could be told from one at
    // the world origin.
    bare->GetTransform()->SetPosition({2, 2, 0});
    const Engine::Bounds box = bare->Bounds();
    EXPECT_EQ(box.center, Vector3(0, 0, 0));
    EXPECT_EQ(box.Size(), Vector3(0, 0, 0));
}

} // namespace
