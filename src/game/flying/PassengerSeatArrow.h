#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace PelkUtils {
class CoroutineHelper;
}

namespace Aerivo::Flying {

// A small arrow over a seat: it fades in and then bounces, or fades out (and may destroy itself).
class PassengerSeatArrow : public Engine::Behaviour {
public:
    static constexpr const char* ShowKey = "Show";
    static constexpr const char* HideKey = "Hide";
    static constexpr float FadeDuration = 0.25f;

    PassengerSeatArrow();
    // A copy starts with no routines.
    PassengerSeatArrow(const PassengerSeatArrow& other);
    PassengerSeatArrow& operator=(const PassengerSeatArrow&) = delete;
    ~PassengerSeatArrow() override;

    virtual float BounceHeight() const { return m_BounceHeight; }
    virtual float BounceRate() const { return m_BounceRate; }
    virtual Engine::Transform* Transform();
    // The first child, else the arrow's own transform.
    virtual Engine::Transform* VisualsTransform();
    // Fades in after 0.3 s and bounces until another routine stops it.
    virtual void Show();
    // Fades out from the alpha reached so far; destroys the arrow's object at the end when asked.
    virtual void Hide(bool destroy);
    virtual void HideImmediate(bool destroy);
    // The editor defaults.
    virtual void Reset();

    const Engine::Asset<Engine::Material>& Material() const { return m_Material; }

private:
    ENGINE_TYPE_ACCESS(PassengerSeatArrow);

    PelkUtils::CoroutineHelper& Routines();
    void FindMaterial();
    float Alpha() const;
    void SetAlpha(float alpha);
    Engine::Routine ShowAsync(float fade);
    Engine::Routine HideAsync(float fade, bool destroy);

    Engine::Ref<Engine::Transform> m_VisualsTransform;
    float m_BounceHeight = 0.375f;
    float m_BounceRate = 0.55f;
    std::unique_ptr<PelkUtils::CoroutineHelper> m_CoroutineHelper;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Asset<Engine::Material> m_Material;
};

} // namespace Aerivo::Flying
