// A developer menu of 200 controls (labels, buttons, toggles, sliders in rows of a scroll view, inside a
// laid-out area) drawn by the immediate-mode GUI: the time of whole frames with all their GUI passes (with a
// finger dragging: two pointer events a frame, so three layout passes, two event passes and the repaint),
// and heap allocations per frame.

#include "support/AllocationCounter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUISubsystem.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/InputSubsystem.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

class Menu : public Engine::Behaviour {
public:
    Menu() {
        for (int i = 0; i < 50; ++i)
            m_Names.push_back("Setting " + std::to_string(i));
    }

protected:
    void OnGUI() override {
        using Engine::GUILayout;
        GUILayout::BeginArea(Engine::Rect(0, 0, 600, 640));
        m_Scroll = GUILayout::BeginScrollView(m_Scroll);
        for (size_t i = 0; i < m_Names.size(); ++i) {
            GUILayout::BeginHorizontal();
            GUILayout::Label(m_Names[i], {GUILayout::Width(120)});
            if (GUILayout::Button("Reset")) m_Values[i] = 0.5f;
            m_Flags[i] = GUILayout::Toggle(m_Flags[i], "On");
            m_Values[i] = GUILayout::HorizontalSlider(m_Values[i], 0.0f, 1.0f, {GUILayout::Width(150)});
            GUILayout::EndHorizontal();
        }
        GUILayout::EndScrollView();
        GUILayout::EndArea();
    }

private:
    std::vector<std::string> m_Names;
    bool m_Flags[50] = {};
    float m_Values[50] = {};
    Engine::Vector2 m_Scroll;
};

void BM_DeveloperMenuFrame(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    Engine::GameObject::Create("Menu")->AddComponent<Menu>();
    auto& input = Engine::InputSubsystem::Current();
    input.FingerDown(0, Engine::Vector2(900, 300)); // beside the menu: it drags nothing
    host.Step(2);
    float y = 300;
    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state) {
        input.FingerMove(0, Engine::Vector2(900, y += 1));
        input.FingerMove(0, Engine::Vector2(900, y += 1));
        host.Step(1);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                            static_cast<double>(state.iterations()));
    state.counters["quads"] = static_cast<double>(Engine::GUISubsystem::Current().LastQuadCount());
}
BENCHMARK(BM_DeveloperMenuFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
