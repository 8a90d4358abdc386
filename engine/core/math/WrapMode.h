#pragma once

namespace Engine {

// How a curve continues before its first key or after its last one.
enum class WrapMode {
    Clamp,    // hold the value of the end key
    Loop,     // repeat the keyed span
    PingPong, // run the keyed span forward and back
};

} // namespace Engine
