// The headless host's touch scripts: one JSON event a line.
#include "FuzzSupport.h"

#include "engine/input/TouchScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    std::shared_ptr<Engine::TouchScript> script = Engine::TouchScript::Parse(Fuzz::Text(data, size));
    if (!script) return 0;
    int64_t frame = 0;
    for (const Engine::TouchScript::Event& event : script->Events()) {
        if (event.frame < frame) __builtin_trap(); // events come sorted by frame
        frame = event.frame;
    }
    return 0;
}
