#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/host/HeadlessHost.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Options {
    bool headless = false;
    int frames = 600;
    int seed = 0;
    bool seedGiven = false;
};

void PrintUsage() {
    std::fprintf(stderr, "usage: aerivo [--headless] [--frames N] [--seed N]\n");
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!text[0] || *end) return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto next = [&](int& out) { return i + 1 < argc && ParseInt(argv[++i], out); };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            if (!next(options.frames) || options.frames < 0) return PrintUsage(), 2;
        } else if (arg == "--seed") {
            if (!next(options.seed)) return PrintUsage(), 2;
            options.seedGiven = true;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "aerivo: unknown option '%s'\n", argv[i]);
            PrintUsage();
            return 2;
        }
    }
    if (!options.headless) std::fprintf(stderr, "aerivo: no window backend in this build; running headless\n");

    Engine::HeadlessHost host;
    if (options.seedGiven) Engine::Random::InitState(options.seed);
    host.Boot();
    host.Step(options.frames);
    host.Shutdown();
    std::printf("aerivo: %s\n", host.Summary().c_str());
    return 0;
}
