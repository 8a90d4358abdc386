/*
 * Fades an arrow's material and bounces its visuals in two keyed coroutines. Show and Hide each
 * stop the other's routine but leave their own running, so repeated calls do not restart a fade.
 * Both fades begin at the material's current alpha, so turning round midway causes no jump. The
 * helper, transforms and material are fetched on first use.
 */
#include "src/game/flying/PassengerSeatArrow.h"

#include "src/utils/CoroutineHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Flying::PassengerSeatArrow, "Aerivo.Flying.PassengerSeatArrow") {
    type.Base<Engine::Behaviour>()
        .Field("m_VisualsTransform", &Self::m_VisualsTransform)
        .Field("m_BounceHeight", &Self::m_BounceHeight)
        .Field("m_BounceRate", &Self::m_BounceRate);
}

namespace Aerivo::Flying {

PassengerSeatArrow::PassengerSeatArrow() = default;

// Copies the authored fields only. The coroutine helper is bound to the source arrow, and the
// cached transform and material were found through it, so the copy must look up its own.
PassengerSeatArrow::PassengerSeatArrow(const PassengerSeatArrow& other)
    : Engine::Behaviour(other), m_VisualsTransform(other.m_VisualsTransform), m_BounceHeight(other.m_BounceHeight),
      m_BounceRate(other.m_BounceRate) {}

// Defined here because the header only forward-declares CoroutineHelper, and unique_ptr needs the
// complete type to delete it.
PassengerSeatArrow::~PassengerSeatArrow() = default;

Engine::Transform* PassengerSeatArrow::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Transform* PassengerSeatArrow::VisualsTransform() {
    if (!m_VisualsTransform)
        m_VisualsTransform = Transform()->ChildCount() > 0 ? Transform()->GetChild(0) : Transform();
    return m_VisualsTransform.Get();
}

PelkUtils::CoroutineHelper& PassengerSeatArrow::Routines() {
    if (!m_CoroutineHelper) m_CoroutineHelper = std::make_unique<PelkUtils::CoroutineHelper>(this);
    return *m_CoroutineHelper;
}

void PassengerSeatArrow::Show() {
    Routines().StopAllCoroutinesExcept(ShowKey);
    if (!Routines().IsRunningCoroutine(ShowKey)) Routines().StartCoroutine(ShowKey, ShowAsync(FadeDuration));
}

void PassengerSeatArrow::Hide(bool destroy) {
    Routines().StopAllCoroutinesExcept(HideKey);
    if (!Routines().IsRunningCoroutine(HideKey)) Routines().StartCoroutine(HideKey, HideAsync(FadeDuration, destroy));
}

void PassengerSeatArrow::HideImmediate(bool destroy) {
    // Stops a running hide too, so the zero-length one below takes its place.
    Routines().StopAllCoroutines();
    Routines().StartCoroutine(HideKey, HideAsync(0.0f, destroy));
}

void PassengerSeatArrow::Reset() {
    // A default-constructed arrow supplies the values, so the header's initialisers remain the
    // only place to change them.
    const PassengerSeatArrow initial;
    m_BounceHeight = initial.m_BounceHeight;
    m_BounceRate = initial.m_BounceRate;
}

void PassengerSeatArrow::FindMaterial() {
    // While no renderer has been found the material stays empty; Alpha then answers 1 and SetAlpha
    // does nothing, but the bounce still works.
    if (m_Material) return;
    if (auto* renderer = VisualsTransform()->GetGameObject()->GetComponentInChildren<Engine::MeshRenderer>(true))
        m_Material = renderer->GetMaterial();
}

float PassengerSeatArrow::Alpha() const {
    return m_Material ? m_Material->GetColor().a : 1.0f;
}

void PassengerSeatArrow::SetAlpha(float alpha) {
    if (!m_Material) return;
    Engine::Color color = m_Material->GetColor();
    color.a = alpha;
    m_Material->SetColor(color);
}

Engine::Routine PassengerSeatArrow::ShowAsync(float fade) {
    co_await Engine::Seconds(0.3f);
    VisualsTransform()->SetLocalPosition(Engine::Vector3::Zero());
    FindMaterial();
    const float from = Alpha();
    const float start = Engine::Time::Time();
    while (Engine::Time::Time() - start < fade) {
        // From alpha 0.4, halfway through the 0.25 s fade gives 0.7. The last step can stop short
        // of 1, hence the final SetAlpha after the loop.
        SetAlpha(Engine::Mathf::Lerp(from, 1.0f, (Engine::Time::Time() - start) / fade));
        co_await Engine::NextFrame();
    }
    SetAlpha(1.0f);
    const float bounceStart = Engine::Time::Time();
    const Engine::Vector3 rest = VisualsTransform()->LocalPosition();
    while (true) {
        // The absolute sine peaks twice per cycle, so a rate of 0.55 gives 1.1 bounces a second,
        // each about 0.91 s long. Rate and height are read every frame, so changes show during the
        // bounce.
        const float phase = (Engine::Time::Time() - bounceStart) * BounceRate() * 2.0f * Engine::Mathf::PI;
        VisualsTransform()->SetLocalPosition({rest.x, BounceHeight() * std::abs(std::sin(phase)), rest.z});
        co_await Engine::NextFrame();
    }
}

Engine::Routine PassengerSeatArrow::HideAsync(float fade, bool destroy) {
    FindMaterial();
    const float from = Alpha();
    const float start = Engine::Time::Time();
    // With a fade of 0 this is false at once: nothing is divided by zero and the routine goes
    // straight to alpha 0.
    while (Engine::Time::Time() - start < fade) {
        SetAlpha(Engine::Mathf::Lerp(from, 0.0f, (Engine::Time::Time() - start) / fade));
        co_await Engine::NextFrame();
    }
    SetAlpha(0.0f);
    if (destroy) Engine::Object::Destroy(GetGameObject());
}

} // namespace Aerivo::Flying
