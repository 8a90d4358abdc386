#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/WindowHost.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Options {
    bool headless = false;
    bool software = false;
    int frames = -1;
    int seed = 0;
    bool seedGiven = false;
    std::string script;
    std::string screenshots;
    int screenshotEvery = 60;
    int width = 1136;
    int height = 640;
    float dpi = -1.0f;
};

void PrintUsage() {
    std::fprintf(stderr, "usage: aerivo [--headless] [--frames N] [--seed N] [--script FILE] [--screenshots DIR]\n"
                         "              [--screenshot-every K] [--size WxH] [--dpi D] [--software]\n");
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!text[0] || *end) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseSize(const char* text, int& width, int& height) {
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X')) return false;
    const char* rest = end + 1;
    const long h = std::strtol(rest, &end, 10);
    if (end == rest || *end || w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// --- the test scene: coloured quads under an orthographic camera (10 units high) ---------------------------

Engine::Asset<Engine::Mesh> Quad(const Engine::Color& color, float width, float height) {
    const float x = width * 0.5f, y = height * 0.5f;
    return Engine::Mesh::Create({{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}}, {0, 1, 2, 0, 2, 3},
                                {color, color, color, color}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
}

Engine::GameObject* AddQuad(const char* name, const Engine::Color& color, Engine::Vector3 position, float size,
                            int sortingOrder = 0) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->GetTransform()->SetPosition(position);
    object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Quad(color, size, size));
    object->AddComponent<Engine::MeshRenderer>()->SetSortingOrder(sortingOrder);
    return object;
}

class Spinner : public Engine::Behaviour {
protected:
    void Update() override { GetTransform()->Rotate(Engine::Vector3(0, 0, 45.0f * Engine::Time::DeltaTime())); }
};

// Shows where the first finger (or the held mouse button) is.
class FingerMarker : public Engine::Behaviour {
protected:
    void Update() override {
        Engine::Camera* camera = Engine::Camera::Main();
        Engine::GameObject* marker = GetTransform()->GetChild(0)->GetGameObject();
        bool shown = false;
        Engine::Vector3 point;
        if (Engine::Input::TouchCount() > 0) {
            point = Engine::Vector3(Engine::Input::GetTouch(0).position);
            shown = true;
        } else if (Engine::Input::GetMouseButton(0)) {
            point = Engine::Input::MousePosition();
            shown = true;
        }
        marker->SetActive(shown && camera);
        if (!shown || !camera) return;
        point.z = 9.0f;
        marker->GetTransform()->SetPosition(camera->ScreenToWorldPoint(point));
    }
};

void BuildTestScene() {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition(Engine::Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(Engine::Color(0.55f, 0.8f, 0.95f, 1.0f));

    AddQuad("Red", Engine::Color::Red(), {-4, 2, 0}, 2.0f);
    AddQuad("Green", Engine::Color::Green(), {0, 0, 0}, 2.0f)->AddComponent<Spinner>();
    AddQuad("Blue", Engine::Color::Blue(), {4, -2, 0}, 2.0f);
    // Layered art at one depth: the sorting order puts yellow over magenta.
    AddQuad("Yellow", Engine::Color::Yellow(), {-4, -2, 0}, 1.5f, 1);
    AddQuad("Magenta", Engine::Color::Magenta(), {-4, -2, 0}, 2.5f, 0);
    // A row whose colours come from the seed.
    for (int i = 0; i < 6; ++i)
        AddQuad("Dot", Engine::Random::ColorHSV(0, 1, 0.6f, 1, 0.7f, 1), {-3.0f + 1.2f * i, 4.0f, 0}, 0.6f);

    Engine::GameObject* finger = Engine::GameObject::Create("Finger");
    finger->AddComponent<FingerMarker>();
    AddQuad("Marker", Engine::Color::White(), {0, 0, -1}, 0.5f, 10)->GetTransform()->SetParent(finger->GetTransform());
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto next = [&](int& out) { return i + 1 < argc && ParseInt(argv[++i], out); };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--software") {
            options.software = true;
        } else if (arg == "--frames") {
            if (!next(options.frames) || options.frames < 0) return PrintUsage(), 2;
        } else if (arg == "--seed") {
            if (!next(options.seed)) return PrintUsage(), 2;
            options.seedGiven = true;
        } else if (arg == "--script" || arg == "--screenshots") {
            if (i + 1 >= argc) return PrintUsage(), 2;
            (arg == "--script" ? options.script : options.screenshots) = argv[++i];
        } else if (arg == "--screenshot-every") {
            if (!next(options.screenshotEvery) || options.screenshotEvery < 0) return PrintUsage(), 2;
        } else if (arg == "--size") {
            if (i + 1 >= argc || !ParseSize(argv[++i], options.width, options.height)) return PrintUsage(), 2;
        } else if (arg == "--dpi") {
            if (i + 1 >= argc) return PrintUsage(), 2;
            char* end = nullptr;
            options.dpi = std::strtof(argv[++i], &end);
            if (!*argv[i] || *end || options.dpi < 0) return PrintUsage(), 2;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "aerivo: unknown option '%s'\n", argv[i]);
            PrintUsage();
            return 2;
        }
    }

    if (!options.headless && !Engine::WindowHost::DisplayAvailable()) {
        std::fprintf(stderr, "aerivo: no display; running headless\n");
        options.headless = true;
    }
    if (!options.headless) {
        if (!options.script.empty()) std::fprintf(stderr, "aerivo: --script is for --headless runs; ignored\n");
        Engine::WindowHost host;
        Engine::WindowHost::Options window;
        window.width = options.width;
        window.height = options.height;
        window.dpi = options.dpi;
        window.softwareRenderer = options.software;
        if (host.Open(window)) {
            if (options.seedGiven) Engine::Random::InitState(options.seed);
            if (!options.screenshots.empty())
                host.SetScreenshots(options.screenshots, options.screenshotEvery, options.frames);
            host.Boot(BuildTestScene);
            host.Run(options.frames);
            host.Shutdown();
            std::printf("aerivo: %s\n", host.Summary().c_str());
            return 0;
        }
        std::fprintf(stderr, "aerivo: no window could be opened; running headless\n");
    }

    Engine::HeadlessHost host;
    host.SetScreen(options.width, options.height, options.dpi < 0 ? 0.0f : options.dpi);
    if (!options.script.empty() && !host.LoadTouchScript(options.script)) return 1;
    if (options.seedGiven) Engine::Random::InitState(options.seed);
    if (!options.screenshots.empty()) host.SetScreenshots(options.screenshots, options.screenshotEvery);
    host.Boot(BuildTestScene);
    const int frames = options.frames < 0 ? 600 : options.frames;
    host.Step(frames);
    if (!options.screenshots.empty() && host.FramesRun() > 0 &&
        host.LastScreenshot() != host.ScreenshotPath(host.GetRuntime().GetClock().frameCount))
        if (!host.SaveScreenshot(host.ScreenshotPath(host.GetRuntime().GetClock().frameCount))) return 1;
    host.Shutdown();
    std::printf("aerivo: %s\n", host.Summary().c_str());
    return 0;
}
