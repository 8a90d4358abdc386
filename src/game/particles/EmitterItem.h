#pragma once

#include "src/utils/IComponentPoolElement.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Particles {

class EmitterItemPool;

// One pooled particle: out of the pool it flies at the top level of the scene (outside the world's shift) until
// its life ends, then goes back. The kinds fill in the flight.
class EmitterItem : public Engine::Behaviour, public PelkUtils::IComponentPoolElement {
public:
    void OnDepool(PelkUtils::IComponentPool* pool) override;
    void OnRepool(PelkUtils::IComponentPool* pool) override;
    virtual void Emit() {}

    // The pool it came from, set at each emission.
    EmitterItemPool* PoolRef() const;
    void SetPoolRef(EmitterItemPool* pool);
    // Back to its pool, or gone when it has none.
    void Recycle();

protected:
    Engine::Transform* CachedTransform();

private:
    ENGINE_TYPE_ACCESS(EmitterItem);

    Engine::Ref<EmitterItemPool> m_PoolRef;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Particles
