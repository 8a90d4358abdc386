/*
 * Checks how a moving world object drifts, when it destroys itself and how it takes a shift of the
 * world. The tests place or turn a game object first, then add the component, run Step so that the
 * engine starts and moves it, and read the transform back. With a world present the object becomes
 * its child and goes once it is too far from the tile range or outside the altitude band. Without
 * one, the self-destruct setting decides whether it lives.
 */
#include "AuthoredFields.h"
#include "EngineTest.h"

#include "src/game/terrain/MovingWorldObject.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace {

using Aerivo::Terrain::MovingWorldObject;
using Aerivo::Terrain::WorldController;
using Engine::GameObject;
using Engine::Vector3;

class MovingWorldObjectTest : public Support::EngineTest {};

TEST_F(MovingWorldObjectTest, WithoutAWorldItGoesAtItsFirstStepUnlessToldToStay) {
    // The Ref turns false when its object is destroyed, which makes the drifter's end visible. The
    // stayer is held by a raw pointer, since it has to outlive the step.
    Engine::Ref<GameObject> drifter(GameObject::Create("Drifter"));
    drifter->AddComponent<MovingWorldObject>();
    GameObject* stayer = GameObject::Create("Stayer");
    Support::AddAuthored<MovingWorldObject>(stayer, R"({"m_SelfDestruct": false, "m_BaseVelocity": [2, 0]})");
    Step(1);
    EXPECT_FALSE(drifter);
    EXPECT_EQ(stayer->GetTransform()->Parent(), nullptr);
    // A step lasts 1/60 s, so 2 units per second move it by 2/60, about 0.033.
    EXPECT_NEAR(stayer->GetTransform()->Position().x, 2.0f / 60, 1e-5f);
}

TEST_F(MovingWorldObjectTest, ItLivesUnderTheWorldUntilItLeavesTheTileRangeByMoreThan15) {
    // A world with no tiles: its spawned range is the point x = 0.
    auto* world = GameObject::Create("World")->AddComponent<WorldController>();
    ASSERT_EQ(world->SpawnedTilesRange(), Engine::Vector2(0, 0));
    struct Case {
        Vector3 at;
        bool stays;
    };
    // With the range at the single point x = 0, exactly 15 to either side still counts as inside.
    // Vertically the limits are 10 below the ground level and 20 above the maximum altitude plus
    // the ground level, each tried 0.1 to either side.
    const Case cases[] = {
        {{15, 1, 0}, true},
        {{-15, 1, 0}, true},
        {{15.01f, 1, 0}, false},
        {{0, world->GroundLevel() - 9.9f, 0}, true},
        {{0, world->GroundLevel() - 10.1f, 0}, false},
        {{0, world->MaxAltitude() + world->GroundLevel() + 19.9f, 0}, true},
        {{0, world->MaxAltitude() + world->GroundLevel() + 20.1f, 0}, false},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Drifter");
        Engine::Ref<GameObject> alive(object);
        // The place is set before the component is added, so its first step already judges the
        // case's position.
        object->GetTransform()->SetPosition(c.at);
        object->AddComponent<MovingWorldObject>();
        Step(1);
        EXPECT_EQ(static_cast<bool>(alive), c.stays) << c.at.x << ", " << c.at.y;
        // After a self-destruct the raw pointer dangles, so nothing below may use it.
        if (!alive) continue;
        EXPECT_EQ(object->GetTransform()->Parent(), world->Transform());
        // The survivor is removed at once so that it does not live on into the next case.
        GameObject::DestroyImmediate(object);
    }
}

TEST_F(MovingWorldObjectTest, VelocityVariesByUpToItsOffsetAndFollowsItsSpace) {
    GameObject* tilted = GameObject::Create("Tilted");
    // Turned by 90 degrees about z, the object's own x axis points along the world's y. At 60
    // units per second one step is 1 unit: up for this object, to the right for the one whose
    // velocity is in world space.
    tilted->GetTransform()->SetEulerAngles({0, 0, 90});
    Support::AddAuthored<MovingWorldObject>(tilted, R"({"m_SelfDestruct": false, "m_BaseVelocity": [60, 0]})");
    GameObject* level = GameObject::Create("Level");
    level->GetTransform()->SetEulerAngles({0, 0, 90});
    Support::AddAuthored<MovingWorldObject>(
        level, R"({"m_SelfDestruct": false, "m_BaseVelocity": [60, 0], "m_VelocitySpace": "World"})");
    std::vector<MovingWorldObject*> varied;
    for (int i = 0; i < 200; ++i)
        varied.push_back(Support::AddAuthored<MovingWorldObject>(
            GameObject::Create("Varied"),
            R"({"m_SelfDestruct": false, "m_BaseVelocity": [1, 2], "m_RandomVelocityOffset": [0.5, 0]})"));
    Step(1);
    EXPECT_NEAR(tilted->GetTransform()->Position().y, 1, 1e-4f) << "along its own axes";
    EXPECT_NEAR(level->GetTransform()->Position().x, 1, 1e-4f) << "along the world's";
    // Both start values lie outside the possible range, so the first object replaces them.
    float low = 10, high = -10;
    for (MovingWorldObject* object : varied) {
        low = std::min(low, object->Velocity().x);
        high = std::max(high, object->Velocity().x);
        EXPECT_EQ(object->Velocity().y, 2);
    }
    EXPECT_GE(low, 0.5f);
    EXPECT_LE(high, 1.5f);
    // The offset of 0.5 around 1 allows 0.5 to 1.5. The 200 objects must also come within 0.1 of
    // both ends, which fails if the offset is missing or goes one way.
    EXPECT_LT(low, 0.6f);
    EXPECT_GT(high, 1.4f);
}

TEST_F(MovingWorldObjectTest, AShiftMovesItInTheWorld) {
    GameObject* object = GameObject::Create("Drifter");
    object->GetTransform()->SetPosition({1, 2, 3});
    auto* mover = object->AddComponent<MovingWorldObject>();
    mover->Shift({-10, 1});
    // The shift is added to x and y, 1 - 10 and 2 + 1, and z keeps its 3.
    EXPECT_EQ(object->GetTransform()->Position(), Vector3(-9, 3, 3));
    mover->PreShift();
    EXPECT_EQ(mover->PreShiftPosition(), Engine::Vector2(-9, 3));
    // PreShift noted (-9, 3). The object now stands 1 further right, and PostShift adds that
    // difference once more: -8 + 1 = -7.
    object->GetTransform()->SetPosition({-8, 3, 3});
    mover->PostShift();
    EXPECT_EQ(object->GetTransform()->Position(), Vector3(-7, 3, 3)) << "moved on by its own move again";
}

} // namespace
