#pragma once

#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

namespace ButtonTests {

// The view the button tests look through: a 200 x 100 pixel screen and an orthographic main camera at z -10, so ten
// pixels per unit and the world origin at pixel (100, 50).
class ButtonViewTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetResolution(200, 100);
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        m_Camera = cameraObject->AddComponent<Engine::Camera>();
        m_Camera->SetOrthographic(true);
    }

protected:
    Engine::Camera* m_Camera = nullptr;
};

} // namespace ButtonTests
