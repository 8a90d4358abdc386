#pragma once

#include "EngineTest.h"

#include "src/game/flying/Passenger.h"
#include "src/game/flying/PassengerProxy.h"
#include "src/game/flying/PassengerSeat.h"
#include "src/game/flying/PlaneController.h"
#include "src/mesh/MeshAnimation.h"
#include "src/mesh/MeshAnimationSource.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PassengerTest {

using namespace Aerivo::Flying;
using State = Passenger::PassengerState;

// One animation of a set: its name, its length in frames at 10 frames per second, and whether it loops.
struct Clip {
    std::string name;
    int frames = 5;
    bool loop = false;
};

// The ground set: standing and waving on the button, held, falling, hopping in, seated.
inline std::vector<Clip> GroundClips() {
    return {
        {"StandIdle", 4, true},       {"StandBored", 5},        {"StandWave", 5},        {"StandPickUpIn", 3},
        {"StandPickUpLoop", 4, true}, {"StandDropOnGround", 4}, {"StandDropPlaneIn", 4}, {"StandFlyingIdle", 4, true}};
}

// The in-flight set: Bored has in, loop and out; Eat has in and out; Fast and WarpSpeed have in and loop with the
// transition between them; Splat has in and out; the rest are single animations.
inline std::vector<Clip> InflightClips() {
    return {{"FlyingIdle", 4, true},
            {"BoredIn", 5},
            {"BoredLoop", 4, true},
            {"BoredOut", 3},
            {"EatIn", 3},
            {"EatOut", 3},
            {"FastIn", 3},
            {"FastLoop", 4, true},
            {"WarpSpeedIn", 3},
            {"WarpSpeedLoop", 4, true},
            {"FastToWarpSpeed", 6},
            {"Dizzy", 5},
            {"Wee", 5},
            {"Yay", 5},
            {"Laugh", 5},
            {"Shocked", 5},
            {"SplatIn", 4},
            {"SplatOut", 3},
            {"KickLoop", 4, true},
            {"Excited", 5},
            {"Wave", 5}};
}

// Animation sets and passengers made in code. Set templates live below an inactive holder, so they never play.
class PassengerTest : public Support::EngineTest {
public:
    static constexpr int FramesPerSecond = 10;

    Engine::GameObject* templates = nullptr;
    Engine::Asset<Engine::Mesh> mesh;

    void SetUp() override {
        Support::EngineTest::SetUp();
        templates = Engine::GameObject::Create("Templates");
        templates->SetActive(false);
        mesh = Engine::Mesh::Create({{-0.5f, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}}, {0, 1, 2}, {}, {}, "Body");
    }

    // A non-owning handle to a template made in the test.
    static Engine::Asset<Engine::GameObject> Shared(Engine::GameObject* object) {
        return Engine::Asset<Engine::GameObject>(std::shared_ptr<void>(), object);
    }

    Engine::Asset<PelkMesh::MeshAnimation> MakeAnimation(const Clip& clip) {
        auto animation = std::make_shared<PelkMesh::MeshAnimation>();
        animation->SetName(clip.name);
        std::vector<PelkMesh::MeshAnimationFrame> frames(static_cast<size_t>(clip.frames));
        for (auto& frame : frames)
            frame.SetMeshes({mesh});
        PelkMesh::MeshAnimationLayer layer;
        layer.SetMeshes({mesh});
        animation->SetFrames(frames);
        animation->SetLayers({layer});
        animation->SetFramesPerSecond(FramesPerSecond);
        animation->SetVersion(clip.name + "_v1");
        return animation;
    }

    Engine::GameObject* MakeSet(const std::string& name, const std::vector<Clip>& clips) {
        Engine::GameObject* root = Engine::GameObject::Create(name);
        root->GetTransform()->SetParent(templates->GetTransform(), false);
        root->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
        for (const Clip& clip : clips) {
            Engine::GameObject* child = Engine::GameObject::Create(clip.name);
            child->GetTransform()->SetParent(root->GetTransform(), false);
            child->AddComponent<PelkMesh::MeshAnimationSource>()->SetAnimation(MakeAnimation(clip));
            child->AddComponent<PelkMesh::MeshAnimator>()->SetIsLoop(clip.loop);
        }
        return root;
    }

    // A passenger at the origin with both sets and a ground proxy of three poses; started by the next step.
    Passenger* MakePassenger(const std::string& name = "Tumbo", bool withGroundSet = true) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        auto* passenger = object->AddComponent<Passenger>();
        passenger->SetMuxTemplates(withGroundSet ? Shared(MakeSet(name + " ground", GroundClips())) : nullptr,
                                   Shared(MakeSet(name + " in flight", InflightClips())));
        Engine::GameObject* proxy = Engine::GameObject::Create("Proxy");
        proxy->GetTransform()->SetParent(object->GetTransform(), false);
        auto* poses = proxy->AddComponent<PassengerProxy>();
        Engine::Transform* pose[3];
        int i = 0;
        for (const char* poseName : {"Regular", "Button", "Seated"}) {
            Engine::GameObject* child = Engine::GameObject::Create(poseName);
            child->GetTransform()->SetParent(proxy->GetTransform(), false);
            child->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
            child->AddComponent<Engine::MeshRenderer>();
            pose[i++] = child->GetTransform();
        }
        poses->SetPoses(pose[0], pose[1], pose[2]);
        proxy->SetActive(false);
        passenger->SetGroundProxy(proxy->GetTransform());
        return passenger;
    }

    // Steps frame by frame until the condition holds (at most `limit` frames); the frames it took, or -1.
    int StepUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (condition()) return frames;
            Step();
        }
        return -1;
    }

    // A started passenger with its ground set, and with its in-flight set too when `inflight`, idling in flight.
    Passenger* MakeLoadedPassenger(bool inflight = true, const std::string& name = "Tumbo") {
        Passenger* passenger = MakePassenger(name);
        EXPECT_GE(StepUntil([&] { return passenger->MuxGround() != nullptr; }), 0);
        if (inflight) {
            passenger->SetState(State::InflightIdle);
            EXPECT_GE(StepUntil([&] { return passenger->State() == State::InflightIdle; }), 0);
        }
        return passenger;
    }

    // The name of the animator the passenger's current set shows, "-" for none.
    static std::string Playing(const Passenger* passenger) {
        PelkMesh::MeshAnimatorMultiplexer* mux = passenger->Mux();
        PelkMesh::MeshAnimator* animator = mux ? mux->Animator() : nullptr;
        return animator ? animator->GetGameObject()->Name() : "-";
    }

    static PelkMesh::MeshAnimator* Animator(const Passenger* passenger, const std::string& name) {
        PelkMesh::MeshAnimatorMultiplexer* mux = passenger->Mux();
        return mux ? mux->GetAnimator(name) : nullptr;
    }

    // A plane (the current one) with a seat. What the passengers read of its flight is set here, and only here.
    struct Plane {
        PlaneController* controller;
        PassengerSeat* seat;

        void SetVelocity(const Engine::Vector2& velocity) const { controller->SetVelocity(velocity); }
        void SetAcceleration(float acceleration) const { controller->SetAcceleration(acceleration); }
        void SetActiveFlightSpeed(float speed) const { controller->SetActiveFlightSpeed(speed); }
        void SetThrottle(bool on) const { controller->SetIsThrottleOn(on); }
        void SetInUse(bool inUse) const { controller->SetIsInUse(inUse); }
    };
    Plane MakePlane() {
        Engine::GameObject* object = Engine::GameObject::Create("Plane");
        object->GetTransform()->SetPosition({4, 2, 0});
        auto* controller = object->AddComponent<PlaneController>();
        Engine::GameObject* seatObject = Engine::GameObject::Create("Seat");
        seatObject->GetTransform()->SetParent(object->GetTransform(), false);
        seatObject->GetTransform()->SetLocalPosition({0.5f, 0.25f, 0});
        return {controller, seatObject->AddComponent<PassengerSeat>()};
    }
};

} // namespace PassengerTest
