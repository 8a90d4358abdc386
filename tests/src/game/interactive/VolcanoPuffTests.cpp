/*
 * Checks how a puff rises, bursts and comes back, using a scene built by hand instead of shipped
 * content. MakePuff assembles the puff while it is inactive and then activates it, so that it
 * picks its look with everything in place. A burst, whether it comes from height, a tap or a
 * direct call, deactivates the puff and leaves small puffs behind. The tests find those by name
 * and compare their number and positions with the burst points.
 */
#include "InteractiveTest.h"

#include "src/game/interactive/VolcanoPuff.h"
#include "src/game/interactive/VolcanoPuffPuffSpawnPosition.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchArea.h"

#include "engine/core/Object.h"
#include "engine/physics2d/Physics2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Aerivo::Interactive::VolcanoPuff;
using Aerivo::Interactive::VolcanoPuffPuffSpawnPosition;
using InteractiveTest::GameObject;
using InteractiveTest::Shared;
using InteractiveTest::Vector3;

// A puff far below the plane's path with one normal variant carrying two burst points, and the small puff
// template.
class VolcanoPuffTest : public InteractiveTest::InteractiveTest {
public:
    GameObject* small = nullptr;
    GameObject* normal = nullptr;

    // Without a variant the puff still gets its template, so a burst that makes nothing is due to
    // the missing burst points alone.
    VolcanoPuff* MakePuff(bool withVariant = true) {
        small = GameObject::Create("Small Puff");
        GameObject* object = GameObject::Create("Puff");
        // Kept inactive until the variant, probability and template are set, because the look is
        // chosen on activation.
        object->SetActive(false);
        object->GetTransform()->SetPosition({0, -100, 0});
        auto* puff = object->AddComponent<VolcanoPuff>();
        if (withVariant) {
            normal = GameObject::Create("Normal");
            normal->GetTransform()->SetParent(object->GetTransform(), false);
            for (float x : {-1.0f, 1.0f}) {
                GameObject* marker = GameObject::Create("Burst Point");
                marker->GetTransform()->SetParent(normal->GetTransform(), false);
                marker->GetTransform()->SetLocalPosition({x, 0, 0});
                marker->AddComponent<VolcanoPuffPuffSpawnPosition>();
            }
            puff->SetNormalPuffs({Engine::Ref<GameObject>(normal)});
        }
        // Zero rules out the character look, which leaves the one normal variant as the
        // predictable choice.
        puff->SetCharacterPuffProbability(0);
        puff->SetPuffPrefab(Shared(small));
        object->SetActive(true);
        return puff;
    }
    // The small puffs' positions, the template's aside.
    std::vector<float> SmallPuffXs() const {
        std::vector<float> xs;
        // Copies are matched by the start of their name, as a clone carries a suffix. The template
        // bears the same name, so it is excluded by identity.
        for (Engine::Transform* transform : Engine::Object::FindObjectsOfType<Engine::Transform>())
            if (transform->GetGameObject() != small && transform->GetGameObject()->Name().rfind("Small Puff", 0) == 0)
                xs.push_back(transform->Position().x);
        // Sorted because the order in which objects are found is not something the comparison
        // should depend on.
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    size_t SmallPuffs() const { return SmallPuffXs().size(); }
};

TEST_F(VolcanoPuffTest, WithTheDefaultsItRisesEverFasterAndBurstsByItselfAtItsMaximumHeight) {
    Engine::Physics2D::SetGravity({0, -9.81f});
    VolcanoPuff* puff = MakePuff();
    // Ten units below the height of 40 at which the burst is expected, so the rise is short but
    // still has to happen.
    puff->GetTransform()->SetPosition({0, 30, 0});
    EXPECT_EQ(puff->CurrentPuff(), normal);
    EXPECT_TRUE(normal->ActiveSelf());
    EXPECT_EQ(puff->GetTransform()->LocalScale(), Vector3(0.3f, 0.3f, 0.3f));
    Step();
    const float firstSpeed = puff->Velocity().y;
    Step();
    EXPECT_GT(puff->Velocity().y, firstSpeed) << "gravity times a negative scale pulls it up";
    // The frame limit turns a puff that never bursts into a failed check instead of an endless
    // loop.
    for (int frame = 0; frame < 2000 && puff->GetGameObject()->ActiveSelf(); ++frame)
        Step();
    EXPECT_FALSE(puff->GetGameObject()->ActiveSelf()) << "burst";
    EXPECT_GE(puff->GetTransform()->Position().y, 40.0f);
    EXPECT_EQ(SmallPuffs(), 2u) << "one small puff per burst point";
}

TEST_F(VolcanoPuffTest, ATapBurstsItIntoSmallPuffsAtItsBurstPointsAndReEnablingBringsItBack) {
    VolcanoPuff* puff = MakePuff();
    auto touch = std::make_shared<PelkTouch::Touch>();
    // The handler is called directly, so no screen, camera or touch playback is needed.
    puff->OnTouchDown(*puff->GetGameObject()->AddComponent<PelkTouch::TouchArea>(), *touch);
    EXPECT_FALSE(puff->GetGameObject()->ActiveSelf());
    EXPECT_EQ(SmallPuffXs(), (std::vector<float>{-0.3f, 0.3f}))
        << "the markers, 1 either side, at the puff's 0.3 scale";
    // Activation chooses a variant and resets the scale again, just as it did the first time.
    puff->GetGameObject()->SetActive(true);
    EXPECT_EQ(puff->CurrentPuff(), normal) << "a new look";
    EXPECT_EQ(puff->GetTransform()->LocalScale(), Vector3(0.3f, 0.3f, 0.3f));
}

// With no variant to show, a burst makes nothing rather than indexing an empty list.
TEST_F(VolcanoPuffTest, APuffWithNoVariantsBurstsIntoNothing) {
    VolcanoPuff* puff = MakePuff(false);
    EXPECT_EQ(puff->CurrentPuff(), nullptr);
    EXPECT_TRUE(puff->PuffSpawnPositions().empty());
    puff->Explode();
    EXPECT_FALSE(puff->GetGameObject()->ActiveSelf());
    EXPECT_EQ(SmallPuffs(), 0u);
}

} // namespace
