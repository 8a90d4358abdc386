#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"

namespace PelkNavigation {

// The full-screen quad of a fade: its material's alpha goes from From to To over Duration.
class FadeTransitionVeil : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(FadeTransitionVeil);

public:
    static constexpr float MaximumStep = 0.1f;

    // One quad from (-1, -1) to (1, 1) shared by every veil; made again when it was freed.
    static Engine::Asset<Engine::Mesh> SharedMesh();
    // The alpha at elapsed / duration t (clamped to 0..1): a cosine ease from `from` to `to`.
    static float AlphaAt(float from, float to, float t);

    float Duration() const { return m_Duration; }
    void SetDuration(float duration) { m_Duration = duration; }
    float To() const { return m_To; }
    void SetTo(float to) { m_To = to; }
    float From() const { return m_From; }
    // Also sets the material colour's alpha at once.
    void SetFrom(float from);
    // The veil's alpha as its renderer's material has it now.
    float Alpha();

    // Made with its mesh filter on first use.
    Engine::MeshRenderer* Renderer();

    void Init() {}
    // The fade; at least one step, so a zero Duration still ends at To after one frame. A long frame advances it
    // by MaximumStep at most, so a hitch slows the fade instead of skipping it.
    Engine::Routine Run();

private:
    float m_Duration = 0.0f;
    float m_To = 0.0f;
    float m_From = 0.0f;
    Engine::Ref<Engine::MeshRenderer> m_Renderer;
};

} // namespace PelkNavigation
