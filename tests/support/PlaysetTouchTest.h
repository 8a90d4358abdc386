#pragma once

#include "EngineTest.h"
#include "TouchSteps.h"

#include "src/playset/core/Alignable.h"
#include "src/playset/core/Grabbable.h"
#include "src/playset/core/Moveable.h"
#include "src/playset/core/TouchAreaGrabber.h"
#include "src/playset/pieces/Piece.h"
#include "src/playset/sockets/Socket.h"
#include "src/playset/sockets/Socketable.h"
#include "src/touch/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <string>
#include <vector>

namespace Support {

// A 200 x 100 screen at 100 dpi seen by an orthographic camera of half height 5 at z -10: ten pixels per world unit
// and the world origin at the screen centre (100, 50). A touch stays a tap for 19 frames of 1/60 s and 25 pixels.
class PlaysetTouchTest : public EngineTest {
protected:
    Engine::Camera* m_Camera = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Host().SetScreen(200, 100, 100.0f);
        Engine::GameObject* object = Engine::GameObject::Create("Camera");
        object->GetTransform()->SetPosition({0, 0, -10});
        m_Camera = object->AddComponent<Engine::Camera>();
        m_Camera->SetOrthographic(true);
    }

    // The pixel of a world point.
    static Engine::Vector2 Pixel(float x, float y) { return {100 + x * 10, 50 + y * 10}; }
    static Engine::Vector2 Pixel(Engine::Vector2 world) { return Pixel(world.x, world.y); }

    // A piece a finger can hold: moveable, socketable, grabbable, and a touch area of 2 x 2 units around its origin
    // that grabs for it.
    PelkPlayset::Pieces::Piece* MakeHeldPiece(const std::string& name, Engine::Vector2 position = {}) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform()->SetPosition({position.x, position.y, 0});
        object->AddComponent<PelkPlayset::Core::Moveable>();
        object->AddComponent<PelkPlayset::Sockets::Socketable>();
        object->AddComponent<PelkPlayset::Core::Grabbable>();
        auto* area = object->AddComponent<PelkTouch::TouchArea>();
        area->SetCamera(m_Camera);
        area->SetUseRendererBounds(false);
        area->SetExtents({1, 1});
        object->AddComponent<PelkPlayset::Core::TouchAreaGrabber>();
        return object->AddComponent<PelkPlayset::Pieces::Piece>();
    }

    // Plays the finger steps (frames counted from 1, the next frame) and runs the frames.
    void Play(const std::vector<TouchStep>& steps, int frames) {
        PlayTouches(Host(), steps);
        Step(frames);
    }
};

} // namespace Support
