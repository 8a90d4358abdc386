#pragma once

#include "EngineTest.h"

#include "src/drawing/DrawingController.h"
#include "src/drawing/DrawingSurface.h"
#include "src/drawing/LineDrawingTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Color32.h"
#include "engine/input/Screen.h"
#include "engine/input/TouchScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <string>
#include <vector>

namespace DrawingTests {

// One scripted finger event; `frame` counts from the next frame to run (1 = the next one).
struct TouchEvent {
    int frame;
    int finger;
    const char* phase;
    float x = 0.0f, y = 0.0f;
};

// A drawing set-up on a 200 x 200 screen: "Drawing" (controller and line tool) > "Camera" (orthographic, size 5
// unless given, at z -10, so 20 pixels per unit and the origin at pixel (100, 100)) > "Surface" (a unit quad
// with the surface, one unit in front of the camera). Touch pixels and picture pixels coincide.
class DrawingTest : public Support::EngineTest {
protected:
    static constexpr int Size = 200;

    PelkDrawing::DrawingController* m_Controller = nullptr;
    PelkDrawing::LineDrawingTool* m_Tool = nullptr;
    PelkDrawing::DrawingSurface* m_Surface = nullptr;
    Engine::Camera* m_Camera = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetResolution(Size, Size);
    }

    static Engine::Asset<Engine::Mesh> UnitQuad() {
        const Engine::Color white = Engine::Color::White();
        return Engine::Mesh::Create({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}},
                                    {0, 1, 2, 0, 2, 3}, {white, white, white, white}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    }

    // The surface starts (and makes its picture) in the next frame.
    void Build(PelkDrawing::DrawingControllerRenderMode mode = PelkDrawing::DrawingControllerRenderMode::AfterRender,
               float orthographicSize = 5.0f) {
        Engine::GameObject* root = Engine::GameObject::Create("Drawing");
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
        cameraObject->GetTransform()->SetParent(root->GetTransform());
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        m_Camera = cameraObject->AddComponent<Engine::Camera>();
        m_Camera->SetOrthographic(true);
        m_Camera->SetOrthographicSize(orthographicSize);
        m_Camera->SetBackgroundColor(Engine::Color::Blue());
        Engine::GameObject* surfaceObject = Engine::GameObject::Create("Surface");
        surfaceObject->GetTransform()->SetParent(cameraObject->GetTransform(), false);
        surfaceObject->GetTransform()->SetLocalPosition({0, 0, 1});
        surfaceObject->AddComponent<Engine::MeshFilter>()->SetSharedMesh(UnitQuad());
        surfaceObject->AddComponent<Engine::MeshRenderer>();
        m_Surface = surfaceObject->AddComponent<PelkDrawing::DrawingSurface>();
        m_Surface->SetCamera(m_Camera);
        m_Tool = root->AddComponent<PelkDrawing::LineDrawingTool>();
        m_Controller = root->AddComponent<PelkDrawing::DrawingController>();
        m_Controller->SetRenderMode(mode);
    }

    // Hands the events to the host; returns the frame (counted as the events count) of the last one.
    int SetScript(const std::vector<TouchEvent>& events) {
        const int64_t base = Engine::Time::FrameCount();
        std::string text;
        int last = 0;
        for (const TouchEvent& e : events) {
            text += "{\"frame\": " + std::to_string(base + e.frame) + ", \"finger\": " + std::to_string(e.finger) +
                    ", \"phase\": \"" + e.phase + "\", \"x\": " + std::to_string(e.x) +
                    ", \"y\": " + std::to_string(e.y) + "}\n";
            last = std::max(last, e.frame);
        }
        Host().SetTouchScript(Engine::TouchScript::Parse(text));
        return last;
    }
    // Runs the events, frame by frame, up to and including the frame of the last one (plus `after` frames),
    // each frame `delta` seconds long.
    void Play(const std::vector<TouchEvent>& events, int after = 0, double delta = FrameDelta) {
        const int last = SetScript(events);
        for (int frame = 0; frame < last + after; ++frame)
            StepWithDelta(delta);
        m_Picture.reset();
    }

    // A finger going down at `from`, moving in `steps` equal moves (one per frame) to `to`, and lifting there
    // in the frame after (unless `lift` is false).
    static std::vector<TouchEvent> Stroke(int finger, Engine::Vector2 from, Engine::Vector2 to, int steps,
                                          int firstFrame = 1, bool lift = true) {
        std::vector<TouchEvent> events{{firstFrame, finger, "began", from.x, from.y}};
        for (int i = 1; i <= steps; ++i) {
            const Engine::Vector2 at = Engine::Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps);
            events.push_back({firstFrame + i, finger, "moved", at.x, at.y});
        }
        if (lift) events.push_back({firstFrame + steps + 1, finger, "ended", to.x, to.y});
        return events;
    }

    // The picture as it is now; (x, y) from the bottom left.
    Engine::Color32 Picture(int x, int y) {
        if (!m_Picture) m_Picture = m_Surface->SaveToTexture2D();
        return Engine::Color32(m_Picture->GetPixel(x, y));
    }
    void Repaint() { m_Picture.reset(); }
    // Dark enough to be ink on the white picture.
    bool Ink(int x, int y) { return Picture(x, y).r < 128; }
    // The run of ink pixels through (x, y) along the column.
    int InkHeight(int x, int y) {
        if (!Ink(x, y)) return 0;
        int low = y, high = y;
        while (low > 0 && Ink(x, low - 1))
            --low;
        while (high < Size - 1 && Ink(x, high + 1))
            ++high;
        return high - low + 1;
    }
    int InkCount() {
        int count = 0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                count += Ink(x, y) ? 1 : 0;
        return count;
    }

private:
    Engine::Asset<Engine::Texture2D> m_Picture;
};

} // namespace DrawingTests
