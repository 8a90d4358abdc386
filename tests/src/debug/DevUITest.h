#pragma once

#include "EngineTest.h"

#include "src/debug/DevUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/ILogHandler.h"
#include "engine/core/Log.h"
#include "engine/gui/GUIRecorder.h"
#include "engine/gui/GUISubsystem.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Screen.h"

#include <mutex>
#include <string>
#include <vector>

namespace DevUITests {

// The log's handler before the menu came: what the menu passes on, formatted, from any thread.
class RecordingLogHandler : public Engine::ILogHandler {
public:
    void LogFormat(Engine::LogType type, const Engine::Object*, std::string_view format,
                   std::span<const Engine::FormatArg> args) override {
        std::lock_guard lock(mutex);
        messages.emplace_back(type, Engine::FormatArgs(format, args));
    }
    void LogException(const std::exception& exception, const Engine::Object*) override {
        std::lock_guard lock(mutex);
        messages.emplace_back(Engine::LogType::Exception, Engine::Log::DescribeException(exception));
    }
    std::vector<std::string> Texts() {
        std::lock_guard lock(mutex);
        std::vector<std::string> texts;
        for (const auto& [type, text] : messages)
            texts.push_back(text);
        return texts;
    }
    std::mutex mutex;
    std::vector<std::pair<Engine::LogType, std::string>> messages;
};

// A 1920 x 1080 screen at scale 1, the GUI recorder on, a recording handler under the menu, and a started menu.
// The pointer is finger 0, in screen pixels from the top-left corner (the GUI's coordinates).
class DevUITest : public Support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Host().SetScreen(1920, 1080);
        Engine::GUISubsystem::Current().Recorder().SetEnabled(true);
        previous = std::make_shared<RecordingLogHandler>();
        Engine::Log::SetLogHandler(previous);
    }
    PelkDebug::DevUI* Menu() {
        if (!menu) {
            menu = PelkDebug::DevUI::Instance();
            Step();
        }
        return menu;
    }
    static Engine::Vector2 Flip(float x, float y) { return {x, static_cast<float>(Engine::Screen::Height()) - y}; }
    void Down(float x, float y) { Engine::InputSubsystem::Current().FingerDown(0, Flip(x, y)); }
    void Up(float x, float y) { Engine::InputSubsystem::Current().FingerUp(0, Flip(x, y)); }
    void Tap(float x, float y) {
        Down(x, y);
        Step();
        Up(x, y);
        Step();
    }
    const Engine::GUIRecorder::Control* Drawn(const std::string& text, const std::string& kind = {}) {
        return Engine::GUISubsystem::Current().Recorder().Find(text, kind);
    }

    std::shared_ptr<RecordingLogHandler> previous;
    PelkDebug::DevUI* menu = nullptr;
};

} // namespace DevUITests
