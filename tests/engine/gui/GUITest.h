#pragma once

#include "EngineTest.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUIEvent.h"
#include "engine/gui/GUIRecorder.h"
#include "engine/gui/GUISubsystem.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Screen.h"

#include <functional>
#include <string>

namespace GUITests {

// A behaviour whose GUI call runs the test's function.
class GUIProbe : public Engine::Behaviour {
public:
    std::function<void()> draw;

protected:
    void OnGUI() override {
        if (draw) draw();
    }
};

// An engine with a started GUI probe, the recorder on, and a pointer played by finger 0 in screen
// pixels from the top-left corner (the GUI's coordinates).
class GUITest : public Support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::GUISubsystem::Current().Recorder().SetEnabled(true);
        probe = AddProbe("Probe");
    }
    GUIProbe* AddProbe(const std::string& name) {
        auto* object = Engine::GameObject::Create(name);
        return object->AddComponent<GUIProbe>();
    }
    static Engine::Vector2 Flip(float x, float y) { return {x, static_cast<float>(Engine::Screen::Height()) - y}; }
    void Down(float x, float y) { Engine::InputSubsystem::Current().FingerDown(0, Flip(x, y)); }
    void Move(float x, float y) { Engine::InputSubsystem::Current().FingerMove(0, Flip(x, y)); }
    void Up(float x, float y) { Engine::InputSubsystem::Current().FingerUp(0, Flip(x, y)); }
    // Press, then release in the next frame.
    void Click(float x, float y) {
        Down(x, y);
        Step();
        Up(x, y);
        Step();
    }
    Engine::GUIRecorder& Recorder() { return Engine::GUISubsystem::Current().Recorder(); }
    const Engine::GUIRecorder::Control& Drawn(const std::string& text, const std::string& kind = {}) {
        const Engine::GUIRecorder::Control* control = Recorder().Find(text, kind);
        static const Engine::GUIRecorder::Control none;
        EXPECT_NE(control, nullptr) << "not drawn: " << text;
        return control ? *control : none;
    }

    GUIProbe* probe = nullptr;
};

} // namespace GUITests
