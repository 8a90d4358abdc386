#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

class Component;
using ComponentCloner = std::unique_ptr<Component> (*)(const Component&);

// What the engine keeps of a component's C++ type, taken where the type is known (AddComponent<T>, type
// registration): how to copy one for Instantiate, and which per-frame calls the type overrides, so that
// behaviours without them cost nothing per frame. Made by ComponentKindOf<T>() (Behaviour.h).
struct ComponentKind {
    ComponentCloner clone = nullptr;
    // Behaviour::PerFrameCall bits; a component of unknown type gets every call.
    uint8_t perFrameCalls = 0xFF;
};

} // namespace Engine
