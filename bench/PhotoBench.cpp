// The cost of a photograph's frame: a photo camera framing 200 quads takes a 1024 × 720 photograph (the render into a
// temporary target and the read-back) in a headless frame, against the same frame without one. The completion runs
// in the next frame, so each measured frame also delivers the previous photograph.

#include "src/photo/PhotoCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"

#include <benchmark/benchmark.h>

namespace {

PelkPhoto::PhotoCamera* MakeScene() {
    for (int i = 0; i < 200; ++i) {
        Engine::GameObject* quad = Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Quad);
        quad->GetTransform()->SetPosition(
            {static_cast<float>(i % 20) * 0.45f - 4.5f, static_cast<float>(i / 20) * 0.6f - 3.0f, 3.0f});
    }
    Engine::GameObject* object = Engine::GameObject::Create("PhotoCamera");
    Engine::Camera* camera = object->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(3.0f);
    return object->AddComponent<PelkPhoto::PhotoCamera>();
}

void BM_PhotoFrame(benchmark::State& state) {
    const bool withPhoto = state.range(0) != 0;
    Engine::HeadlessHost host;
    host.SetScreen(320, 240);
    PelkPhoto::PhotoCamera* photoCamera = MakeScene();
    int delivered = 0;
    host.Step(1);
    for (auto _ : state) {
        if (withPhoto)
            photoCamera->TakePhoto(1024, 720, nullptr, [&](Engine::Asset<Engine::Texture2D>) { ++delivered; });
        host.Step(1);
    }
    state.counters["photos"] = delivered;
}
BENCHMARK(BM_PhotoFrame)->ArgName("photo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
