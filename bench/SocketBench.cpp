// The socket stage of the playset frame: one pass of the socket manager over 100 registered socket drivers of
// mixed priorities (time and heap allocations per pass, none expected), and a piece attached into and detached
// from a socket nested at depth 1 (a bare socket) and at depth 8 (the innermost of a chain of pieces each seated
// in the socket of the one before), whose events and nested counts walk the whole chain (time per attach plus
// detach).

#include "src/playset/core/Moveable.h"
#include "src/playset/pieces/Piece.h"
#include "src/playset/sockets/ISocketDriver.h"
#include "src/playset/sockets/Socket.h"
#include "src/playset/sockets/SocketManager.h"
#include "src/playset/sockets/Socketable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/AllocationCounter.h"

namespace {

using Engine::GameObject;
using PelkPlayset::Pieces::Piece;
using PelkPlayset::Sockets::ISocketDriver;
using PelkPlayset::Sockets::Socket;
using PelkPlayset::Sockets::SocketManager;

class CountingDriver : public ISocketDriver {
public:
    explicit CountingDriver(int priority) : m_Priority(priority) {}
    int DriverPriority() override { return m_Priority; }
    void UpdateDriver() override { ++Steps; }
    long Steps = 0;

private:
    int m_Priority;
};

void BM_SocketDriverPass(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    SocketManager* manager = GameObject::Create("sockets")->AddComponent<SocketManager>();
    std::vector<CountingDriver> drivers;
    drivers.reserve(100);
    for (int i = 0; i < 100; ++i)
        drivers.emplace_back((i * 37) % 11); // ties and out-of-order arrivals
    for (CountingDriver& driver : drivers)
        manager->AddDriver(&driver);
    manager->UpdateDrivers(); // the walk buffer reaches its size

    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state)
        manager->UpdateDrivers();
    const uint64_t allocations = BenchSupport::Allocations() - before;
    benchmark::DoNotOptimize(drivers.front().Steps);
    state.counters["drivers"] = static_cast<double>(drivers.size());
    state.counters["allocs_per_pass"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SocketDriverPass)->Unit(benchmark::kMicrosecond);

Piece* MakePiece(const std::string& name, bool withSocket) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<PelkPlayset::Core::Moveable>();
    object->AddComponent<PelkPlayset::Sockets::Socketable>();
    Piece* piece = object->AddComponent<Piece>();
    piece->SetMass(1.0f);
    if (withSocket) {
        GameObject* socket = GameObject::Create(name + ".socket");
        socket->GetTransform()->SetParent(object->GetTransform(), false);
        socket->AddComponent<Socket>();
    }
    return piece;
}

// Argument: the depth of the socket the piece goes into (1: a bare socket at the root).
void BM_SocketAttachDetach(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    Socket* innermost = GameObject::Create("root")->AddComponent<Socket>();
    for (int level = 2; level <= depth; ++level) {
        Piece* holder = MakePiece("holder" + std::to_string(level), true);
        innermost->Attach(holder);
        innermost = holder->Socket();
    }
    Piece* piece = MakePiece("piece", false);
    long heard = 0;
    innermost->RootSocket()->OnDidAttachInChildren().Add([&](Socket*, PelkPlayset::Sockets::ISocketable*) { ++heard; });

    for (auto _ : state) {
        innermost->Attach(piece);
        innermost->Detach(piece);
    }
    benchmark::DoNotOptimize(heard);
    state.counters["nested_at_root"] = static_cast<double>(innermost->RootSocket()->NestedChildCount());
}
BENCHMARK(BM_SocketAttachDetach)->ArgName("depth")->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
