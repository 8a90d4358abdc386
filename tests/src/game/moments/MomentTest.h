#pragma once

#include "EngineTest.h"

#include "src/game/StoryManager.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/FlyingSceneState.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentManager.h"
#include "src/game/terrain/SkyController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <memory>
#include <string>

namespace MomentTest {

// A plane that neither starts on the runway nor flies by itself, so it stays where the test puts it.
class ParkedPlane : public Aerivo::Flying::PlaneController {
protected:
    void Start() override {}
    void Update() override {}
};

// A flying scene that flies, with its plane at (3, 40), a sky whose camera shows a known colour, the moment
// manager, and a trip of a jumbo jet with Tumbo, an empty seat and Mossa. There is no world.
class FlyingMomentTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        manager = Engine::GameObject::Create("Moments")->AddComponent<Aerivo::Moments::MomentManager>();
        scene = Engine::GameObject::Create("Flying")->AddComponent<Aerivo::Flying::FlyingSceneController>();
        scene->SetState(Aerivo::Flying::FlyingSceneState::Flying);
        plane = Engine::GameObject::Create("Plane")->AddComponent<ParkedPlane>();
        plane->Transform()->SetPosition({3, 40, 0});
        Engine::GameObject* sky = Engine::GameObject::Create("Sky");
        sky->AddComponent<Engine::Camera>()->SetBackgroundColor({0.25f, 0.5f, 0.75f, 1});
        sky->AddComponent<Aerivo::Terrain::SkyController>();
        Aerivo::StoryManager* story = Aerivo::StoryManager::Instance();
        story->SetPlane(Aerivo::PlaneType::JumboJet);
        story->SetPassengers(
            std::vector{Aerivo::PassengerType::Tumbo, Aerivo::PassengerType::Unknown, Aerivo::PassengerType::Mossa});
    }

    static std::shared_ptr<Aerivo::Moments::MomentInfo> Kind(const std::string& name, float priority = 100,
                                                             bool decays = true) {
        auto info = std::make_shared<Aerivo::Moments::MomentInfo>();
        info->SetName(name);
        info->SetPriority(priority, decays);
        return info;
    }

    Aerivo::Moments::MomentManager* manager = nullptr;
    Aerivo::Flying::FlyingSceneController* scene = nullptr;
    Aerivo::Flying::PlaneController* plane = nullptr;
};

} // namespace MomentTest
