#pragma once

#include <cstdint>

namespace Engine {
class Component;
class GameObject;
} // namespace Engine

namespace PelkMesh::Internal {

// Render-layer mask tests. The bit is read as a signed 32-bit value, so layer 31 never counts as contained.
class LayerMaskExtensions {
public:
    static bool Contains(int32_t mask, const Engine::Component* component);
    static bool Contains(int32_t mask, const Engine::GameObject* object);
    static bool Contains(int32_t mask, int layer);
};

} // namespace PelkMesh::Internal
