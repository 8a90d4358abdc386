/*
 * Pairs a key with an animator and the renderer read from it once; with no renderer, or one since
 * destroyed, Toggle does nothing.
 */
#include "src/mesh/legacy/MeshSetElement.h"

#include "src/mesh/legacy/MeshAnimator.h"

namespace PelkEngine {

MeshSetElement::MeshSetElement(std::string key, MeshAnimator* animator)
    : m_Animator(animator), m_Key(std::move(key)), m_Renderer(animator ? animator->MeshRenderer() : nullptr) {}

void MeshSetElement::Toggle(bool visible) const {
    if (Engine::MeshRenderer* renderer = m_Renderer.Get()) renderer->SetEnabled(visible);
}

} // namespace PelkEngine
