#pragma once

#include "src/utils/IComponentPool.h"
#include "src/utils/IComponentPoolElement.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace PelkUtils {

// An element of a component pool of type T. It remembers the pool while it is taken out and tells that
// pool when it is destroyed before coming back.
template <class T> class AbstractComponentPoolElement : public Engine::Behaviour, public IComponentPoolElement {
public:
    void OnDepool(IComponentPool* pool) override { OnDepool(dynamic_cast<T*>(pool)); }
    void OnRepool(IComponentPool* pool) override { OnRepool(dynamic_cast<T*>(pool)); }

    virtual void OnDepool(T* pool) { m_Pool = pool; }
    virtual void OnRepool(T* pool) {
        (void)pool;
        m_Pool = nullptr;
    }
    // The pool it was taken from; null while pooled.
    T* Pool() const { return m_Pool.Get(); }

protected:
    AbstractComponentPoolElement() = default;
    AbstractComponentPoolElement(const AbstractComponentPoolElement&) = default;

    void OnDestroy() override {
        if (T* pool = m_Pool.Get()) static_cast<IComponentPool*>(pool)->Cleanup(this);
    }

private:
    Engine::Ref<T> m_Pool;
};

} // namespace PelkUtils
