/*
 * Tests a layer's bit in a mask; the component and object overloads reduce to the layer number,
 * and null gives false.
 */
#include "src/mesh/LayerMaskExtensions.h"

#include "engine/core/GameObject.h"

namespace PelkMesh::Internal {

bool LayerMaskExtensions::Contains(int32_t mask, const Engine::Component* component) {
    return component && Contains(mask, component->GetGameObject());
}

bool LayerMaskExtensions::Contains(int32_t mask, const Engine::GameObject* object) {
    return object && Contains(mask, object->Layer());
}

bool LayerMaskExtensions::Contains(int32_t mask, int layer) {
    // The layer wraps modulo 32, which keeps the shift defined: layer 33 tests bit 1.
    const uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
    return static_cast<int32_t>(static_cast<uint32_t>(mask) & bit) > 0;
}

} // namespace PelkMesh::Internal
