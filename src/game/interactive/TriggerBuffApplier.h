#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Aerivo::Interactive {

// Buffs the plane whose collider enters its trigger (OnEnter) and, with OnStay, at every physics step while the
// contact lasts; the buff registry refreshes the buff instead of stacking it.
class TriggerBuffApplier : public Engine::Behaviour {
public:
    const Engine::Asset<Engine::GameObject>& Buff() const { return m_Buff; }
    void SetBuff(Engine::Asset<Engine::GameObject> buff) { m_Buff = std::move(buff); }
    bool OnEnter() const { return m_OnEnter; }
    void SetOnEnter(bool onEnter) { m_OnEnter = onEnter; }
    bool OnStay() const { return m_OnStay; }
    void SetOnStay(bool onStay) { m_OnStay = onStay; }
    Engine::Transform* Transform();

protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(TriggerBuffApplier);

    void Apply(Engine::Collider2D* other);

    Engine::Asset<Engine::GameObject> m_Buff;
    bool m_OnEnter = true;
    bool m_OnStay = false;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive
