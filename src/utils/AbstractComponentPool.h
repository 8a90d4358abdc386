#pragma once

#include "src/utils/IComponentPool.h"
#include "src/utils/IComponentPoolElement.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <type_traits>

namespace PelkUtils {

// A pool whose elements are T components on the children of the pool object; the first child is the
// template that clones are made from, and handing out the first child makes the next one the template.
// T implements IComponentPoolElement and must be complete where the pool class is defined.
template <class T> class AbstractComponentPool : public Engine::Behaviour, public IComponentPool {
public:
    // Elements beyond the template that may exist at once; 0 = no limit.
    int m_Maximum = 0;

    void Cleanup(IComponentPoolElement* element) override { Cleanup(dynamic_cast<T*>(element)); }
    void Repool(IComponentPoolElement* element) override { Repool(dynamic_cast<T*>(element)); }

    virtual void Cleanup(T* element) {
        (void)element;
        m_Count = std::max(Count() - 1, 0);
    }
    // An existing child while there are at least two (the template stays), else a clone of the template;
    // null at the limit or without any child. The element moves beside the pool object.
    T* Depool() override {
        T* element = GetTransform()->ChildCount() < 2 ? CloneFirstElement() : GetFirstElement();
        if (!element) return nullptr;
        element->GetTransform()->SetParent(GetTransform()->Parent(), true);
        static_cast<IComponentPoolElement*>(element)->OnDepool(this);
        return element;
    }
    // Back under the pool object, last.
    virtual void Repool(T* element) {
        if (!element) return;
        element->GetTransform()->SetParent(GetTransform(), true);
        static_cast<IComponentPoolElement*>(element)->OnRepool(this);
    }

    // Elements made or found so far, without the template; learned from the children on first use.
    int Count() {
        if (m_Count < 0) m_Count = std::max(GetTransform()->ChildCount() - 1, 0);
        return m_Count;
    }
    int Maximum() const { return m_Maximum; }

protected:
    AbstractComponentPool() = default;
    AbstractComponentPool(const AbstractComponentPool&) = default;

    T* GetFirstElement() const {
        if (GetTransform()->ChildCount() == 0) return nullptr;
        return GetTransform()->GetChild(0)->GetGameObject()->template GetComponent<T>();
    }
    T* CloneFirstElement() {
        if (m_Maximum > 0 && Count() > m_Maximum) return nullptr;
        if (GetTransform()->ChildCount() == 0) return nullptr;
        Engine::GameObject* first = GetTransform()->GetChild(0)->GetGameObject();
        if (!first->template GetComponent<T>()) return nullptr;
        Engine::GameObject* clone = Object::Instantiate(first);
        clone->SetName(first->Name());
        clone->GetTransform()->SetPosition(first->GetTransform()->Position());
        m_Count = Count() + 1;
        return clone->template GetComponent<T>();
    }

private:
    int m_Count = -1; // not known until first use
};

} // namespace PelkUtils
