#include "PlaysetTouchTest.h"

#include "src/playset/core/BlockableTouchArea.h"
#include "src/utils/depth/Layer.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"

#include <string>

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using PelkPlayset::Core::BlockableTouchArea;
using PelkUtils::Depth::Layer;

namespace {

constexpr int BlockerPhysicsLayer = 8;

// An area 4 x 2 units around the origin, at rank 1 of its depth tree, blocked from physics layer 8.
class BlockableTouchAreaTest : public Support::PlaysetTouchTest {
protected:
    void SetUp() override {
        PlaysetTouchTest::SetUp();
        m_Area = GameObject::Create("area")->AddComponent<BlockableTouchArea>();
        m_Area->SetCamera(m_Camera);
        m_Area->SetUseRendererBounds(false);
        m_Area->SetExtents({2, 1});
        m_Area->SetBlockerLayer(1 << BlockerPhysicsLayer);
        AddLayer(m_Area->GetGameObject(), 1);
    }

    // A layer of the rank on the object: the rank-th child of a new tree.
    static void AddLayer(GameObject* object, int rank) {
        Layer* root = GameObject::Create("root")->AddComponent<Layer>();
        for (int i = 1; i < rank; ++i)
            root->Add(GameObject::Create("filler")->AddComponent<Layer>());
        Layer* layer = object->AddComponent<Layer>();
        if (rank > 0) root->Add(layer);
        ASSERT_EQ(layer->Rank(), rank);
    }

    // A 1 x 1 box collider on the blocker layer, centred at the point.
    static GameObject* MakeBlocker(const std::string& name, Vector2 at, int physicsLayer = BlockerPhysicsLayer) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(physicsLayer);
        object->GetTransform()->SetPosition({at.x, at.y, 0});
        object->AddComponent<Engine::BoxCollider2D>();
        return object;
    }

    bool Hits(Vector2 world) {
        const Vector2 pixel = Pixel(world);
        return m_Area->HitTest(Vector3(pixel.x, pixel.y, 0));
    }

    BlockableTouchArea* m_Area = nullptr;
};

TEST_F(BlockableTouchAreaTest, OnlyABlockerOfTheSameRankOrNearerBlocks) {
    struct Case {
        const char* name;
        int rank; // -1: no layer
        int physicsLayer;
        bool hit;
    };
    const Case cases[] = {{"same rank", 1, BlockerPhysicsLayer, false},
                          {"nearer rank", 3, BlockerPhysicsLayer, false},
                          {"lower rank", 0, BlockerPhysicsLayer, true},
                          {"same rank, not on the blocker layer", 1, 0, true},
                          {"no layer", -1, BlockerPhysicsLayer, true}};
    for (const Case& c : cases) {
        GameObject* blocker = MakeBlocker("blocker", {0.5f, 0}, c.physicsLayer);
        if (c.rank >= 0) AddLayer(blocker, c.rank);
        ClearLogs();
        EXPECT_EQ(Hits({0.5f, 0.2f}), c.hit) << c.name;
        EXPECT_TRUE(Hits({-1.5f, 0})) << c.name << ": beside the blocker";
        EXPECT_EQ(CountLogs(Engine::LogType::Warning, "is missing a Layer component"), c.rank < 0 ? 2u : 0u)
            << c.name << ": reported at every test that finds it";
        Engine::Object::DestroyImmediate(blocker);
    }
}

TEST_F(BlockableTouchAreaTest, ABlockerWithoutALayerIsReportedByName) {
    MakeBlocker("blocker", {0, 0});
    EXPECT_TRUE(Hits({0, 0}));
    EXPECT_EQ(CountLogs(Engine::LogType::Warning,
                        "Collider2D blocker (GameObject) is missing a Layer component. It will not block "
                        "BlockableTouchArea area (GameObject)"),
              1u);

    // An area without a layer of its own is blocked by any collider found, silently.
    Engine::Object::DestroyImmediate(m_Area->GetComponent<Layer>());
    ClearLogs();
    EXPECT_FALSE(Hits({0, 0}));
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);
}

TEST_F(BlockableTouchAreaTest, ABlockerHoldingTheWholeBoxIsFoundWhateverCastsStartingInsideDo) {
    // A blocker wider than the box all round.
    GameObject* blocker = MakeBlocker("blocker", {0, 0});
    blocker->GetTransform()->SetLocalScale({5, 5, 1});
    AddLayer(blocker, 1);
    for (bool startInColliders : {true, false}) {
        Engine::Physics2D::SetQueriesStartInColliders(startInColliders);
        EXPECT_FALSE(Hits({0, 0})) << startInColliders;
    }
}

TEST_F(BlockableTouchAreaTest, BlockersAreLookedForInABoxAsLargeAsTheExtents) {
    // The area spans x -2..2, the box that finds blockers only -1..1: one at x 1.8 covers the touch unseen.
    AddLayer(MakeBlocker("outside the box", {1.8f, 0}), 1);
    EXPECT_TRUE(Hits({1.8f, 0}));
    AddLayer(MakeBlocker("inside the box", {-1.2f, 0}), 1);
    EXPECT_FALSE(Hits({-1.4f, 0}));
    // The box follows Center but not the object's scale.
    m_Area->SetCenter({1.5f, 0});
    EXPECT_FALSE(Hits({1.8f, 0}));
    m_Area->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    m_Area->SetCenter({3.6f, 0});
    EXPECT_TRUE(Hits({1.8f, 0})) << "box around x 3.6, area around x 1.8";
}

TEST_F(BlockableTouchAreaTest, TheAreasOwnTestComesFirst) {
    AddLayer(MakeBlocker("blocker", {0, 0}), 1);
    EXPECT_FALSE(Hits({3, 0})) << "outside the area";
    m_Area->SetEnabled(false);
    EXPECT_FALSE(Hits({-1.5f, 0})) << "disabled";
    m_Area->SetEnabled(true);

    // An area taking touches anywhere: outside its bounds nothing blocks; inside, blockers still do.
    m_Area->SetTouchAnywhere(true);
    EXPECT_TRUE(Hits({4, 3}));
    EXPECT_FALSE(Hits({0, 0}));
    // Without a camera it takes the touch and nothing can block.
    m_Area->SetCamera(nullptr);
    EXPECT_TRUE(Hits({0, 0}));
}

} // namespace
