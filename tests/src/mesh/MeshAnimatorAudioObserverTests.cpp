#include "EngineTest.h"
#include "MeshTestSupport.h"

#include "src/audio/AudioPlayer.h"
#include "src/mesh/MeshAnimatorAudioObserver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using MeshTest::MakeAnimation;
using MeshTest::MakeRig;
using Strings = std::vector<std::string>;

namespace {

class MeshAnimatorAudioObserverTest : public Support::EngineTest {
protected:
    // The clips of the players the audio manager placed under the object, in the order they were placed.
    static Strings Heard(const Engine::GameObject* object) {
        Strings clips;
        for (Engine::Transform* child : object->GetTransform()->Children())
            if (auto* player = child->GetGameObject()->GetComponent<PelkAudio::AudioPlayer>())
                clips.push_back(player->Source()->Clip() ? player->Source()->Clip()->Name() : "-");
        return clips;
    }
};

TEST_F(MeshAnimatorAudioObserverTest, EveryFrameOfALongEngineFrameIsHeardInOrder) {
    Engine::Time::SetMaximumDeltaTime(1.0f);
    auto rig = MakeRig(MakeAnimation(10, 1, 10));
    rig.object->AddComponent<PelkMesh::Audio::MeshAnimatorAudioObserver>();
    rig.animator->Play();
    EXPECT_EQ(Heard(rig.object), (Strings{"c0a", "c0b"}));
    StepWithDelta(0.35);
    EXPECT_EQ(Heard(rig.object), (Strings{"c0a", "c0b", "c1a", "c1b", "c2a", "c2b", "c3a", "c3b"}));
}

TEST_F(MeshAnimatorAudioObserverTest, JumpsWhileStoppedAreSilentAndPlayHearsItsFirstFrameOnce) {
    auto rig = MakeRig(MakeAnimation(3, 1, 10));
    auto* observer = rig.object->AddComponent<PelkMesh::Audio::MeshAnimatorAudioObserver>();
    observer->SetEnabled(false); // heard all the same
    rig.animator->Jump(2);
    EXPECT_TRUE(Heard(rig.object).empty());
    rig.animator->Play(); // rewinds to 0 silently, then Play hears frame 0
    EXPECT_EQ(Heard(rig.object), (Strings{"c0a", "c0b"}));
    rig.animator->Jump(0); // the frame already shown: nothing
    rig.animator->Stop();
    EXPECT_EQ(Heard(rig.object), (Strings{"c0a", "c0b"}));

    // A one-frame loop is heard only when Play starts it.
    auto single = MakeRig(MakeAnimation(1, 1, 10), "Single");
    single.object->AddComponent<PelkMesh::Audio::MeshAnimatorAudioObserver>();
    single.animator->SetIsLoop(true);
    single.animator->Play();
    for (int i = 0; i < 5; ++i)
        StepWithDelta(0.1);
    EXPECT_EQ(Heard(single.object), (Strings{"c0a", "c0b"}));

    // Without an animation nothing is heard and nothing fails.
    auto empty = MakeRig(nullptr, "Empty");
    empty.object->AddComponent<PelkMesh::Audio::MeshAnimatorAudioObserver>();
    empty.animator->Play();
    Step(2);
    EXPECT_TRUE(Heard(empty.object).empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

} // namespace
