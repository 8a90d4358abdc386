#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Material;
}

namespace Aerivo::Moments {

// Fades the alpha of its renderer's material colour ("_Color") in or out by a share of what is left per frame.
class FadeInOut : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(FadeInOut);

public:
    static constexpr const char* ColourProperty = "_Color";

    bool FadeOutAtStart() const { return m_FadeOutAtStart; }
    void SetFadeOutAtStart(bool fade) { m_FadeOutAtStart = fade; }
    // The share of the remaining way covered per frame.
    float Ease() const { return m_Ease; }
    void SetEase(float ease) { m_Ease = ease; }
    // The own material of the renderer on this object; none without a renderer.
    Engine::Material* Material();

    // Each stops the running fade first.
    void FadeIn();
    void FadeOut();

protected:
    void Start() override;

private:
    Engine::Routine FadeInUpdate();
    Engine::Routine FadeOutUpdate();

    bool m_FadeOutAtStart = false;
    float m_Ease = 0.05f;
    Engine::Asset<Engine::Material> m_Material;
};

} // namespace Aerivo::Moments
