/*
 * Checks that an effect removes itself when its mesh animation runs out. The component is added to
 * the animated object or to a parent above it, then frames are stepped to just before and just
 * past the expected end. A looping animation must leave the effect standing.
 */
#include "EngineTest.h"
#include "MeshTestSupport.h"

#include "src/game/flying/DestroyAfterAnimationComplete.h"

#include "engine/core/GameObject.h"

namespace {

using Aerivo::Flying::DestroyAfterAnimationComplete;

class DestroyAfterAnimationCompleteTest : public Support::EngineTest {};

TEST_F(DestroyAfterAnimationCompleteTest, AOneOffEffectGoesWhenItsAnimationEndsALoopingOneStays) {
    struct Case {
        bool loop;
        bool onChild;
        int framesAlive;
    };
    // Five frames at 10 per second: half a second, thirty engine frames.
    const Case cases[] = {{false, false, 30}, {false, true, 30}, {true, false, 600}};
    for (const Case& c : cases) {
        MeshTest::Rig rig = MeshTest::MakeRig(MeshTest::MakeAnimation(5, 1, 10), "Burst");
        rig.animator->SetIsLoop(c.loop);
        Engine::GameObject* effect = rig.object;
        if (c.onChild) {
            effect = Engine::GameObject::Create("Effect");
            rig.object->GetTransform()->SetParent(effect->GetTransform(), false);
        }
        auto* destroyer = effect->AddComponent<DestroyAfterAnimationComplete>();
        EXPECT_EQ(destroyer->Animator(), rig.animator);
        // The Ref reads as empty once the object is destroyed, which the raw pointer cannot show.
        Engine::Ref<Engine::GameObject> alive = effect;
        // The 30-frame cases are looked at on frame 27 and again on frame 35, which leaves the end
        // a few frames of play; the looping case is watched for 605.
        Step(c.framesAlive - 3);
        EXPECT_TRUE(alive) << c.loop << c.onChild;
        EXPECT_TRUE(rig.animator->IsPlaying()) << "played at its start";
        Step(8);
        EXPECT_EQ(!alive, !c.loop) << c.loop << c.onChild;
        if (alive) Engine::Object::DestroyImmediate(effect);
    }

    // Nothing to wait for: it goes at once.
    Engine::Ref<Engine::GameObject> bare = Engine::GameObject::Create("Bare");
    bare->AddComponent<DestroyAfterAnimationComplete>();
    Step();
    EXPECT_FALSE(bare);
}

} // namespace
