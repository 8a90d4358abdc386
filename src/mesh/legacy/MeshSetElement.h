#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace PelkEngine {

class MeshAnimator;

// One animator of a mesh set under its key; shown and hidden through its renderer.
class MeshSetElement {
public:
    MeshSetElement(std::string key, MeshAnimator* animator);

    MeshAnimator* Animator() const { return m_Animator.Get(); }
    const std::string& Key() const { return m_Key; }
    Engine::MeshRenderer* Renderer() const { return m_Renderer.Get(); }

    void Toggle(bool visible) const;

private:
    Engine::Ref<MeshAnimator> m_Animator;
    std::string m_Key;
    Engine::Ref<Engine::MeshRenderer> m_Renderer;
};

} // namespace PelkEngine
