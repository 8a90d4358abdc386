#include "src/touch/MultiTouchHandler.h"

#include "src/touch/IMultiTouchObserver.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace PelkTouch {

namespace {

template <class List, class Item> bool Contains(const List& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class List, class Item> void Withdraw(List& list, const Item& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

} // namespace

void MultiTouchHandler::Add(IMultiTouchObserver* observer, int priority) {
    if (!observer) {
        Engine::Log::Error("A null touch observer cannot be registered.");
        return;
    }
    BindingPtr binding = GetBinding(observer);
    if (!binding)
        AddBinding(std::make_shared<MultiTouchBinding>(observer, priority));
    else if (Contains(m_BindingsToRemove, binding))
        AddBinding(binding);
}

void MultiTouchHandler::Remove(IMultiTouchObserver* observer) {
    if (BindingPtr binding = GetBinding(observer)) RemoveBinding(binding);
}

MultiTouchHandler::BindingPtr MultiTouchHandler::GetBinding(const IMultiTouchObserver* observer) const {
    if (!observer) return nullptr;
    for (const auto* list : {&m_Bindings, &m_BindingsToAdd, &m_BindingsToRemove})
        for (const BindingPtr& binding : *list)
            if (binding->Observer() == observer) return binding;
    return nullptr;
}

void MultiTouchHandler::AddBinding(const BindingPtr& binding) {
    if (!binding) return;
    if (Locked()) {
        Withdraw(m_BindingsToRemove, binding);
        if (!Contains(m_BindingsToAdd, binding)) m_BindingsToAdd.push_back(binding);
        return;
    }
    if (!Contains(m_Bindings, binding)) m_Bindings.push_back(binding);
    m_Dirty = true;
}

void MultiTouchHandler::RemoveBinding(const BindingPtr& binding) {
    if (!binding) return;
    if (Locked()) {
        Withdraw(m_BindingsToAdd, binding);
        if (!Contains(m_BindingsToRemove, binding)) m_BindingsToRemove.push_back(binding);
        return;
    }
    Withdraw(m_Bindings, binding);
    m_Dirty = true;
}

void MultiTouchHandler::Clear() {
    if (Locked()) throw Engine::InvalidOperationException("Handler is locked.");
    m_Bindings.clear();
    m_BindingsToAdd.clear();
    m_BindingsToRemove.clear();
    m_Dirty = false;
}

TouchSpan MultiTouchHandler::Dispatch(TouchPhase phase, TouchSpan touches) {
    if (touches.empty()) return touches;
    const size_t depth = static_cast<size_t>(m_LockDepth);
    while (m_Copies.size() <= depth)
        m_Copies.emplace_back();
    // One copy for all observers: they see it read-only, and a nested dispatch uses the next one.
    std::vector<TouchPtr>& copy = m_Copies[depth];
    copy.assign(touches.begin(), touches.end());
    const TouchSpan view(copy);

    ++m_LockDepth;
    if (m_Dirty && depth == 0) {
        std::sort(m_Bindings.begin(), m_Bindings.end(),
                  [](const BindingPtr& a, const BindingPtr& b) { return MultiTouchBinding::Compare(*a, *b) < 0; });
        m_Dirty = false;
    }
    for (size_t i = 0; i < m_Bindings.size(); ++i) {
        const MultiTouchBinding& binding = *m_Bindings[i];
        IMultiTouchObserver* observer = binding.Observer();
        if (!observer || !binding.Life().IsActive()) continue;
        try {
            switch (phase) {
                case TouchPhase::Began:
                    observer->OnTouchesBegan(view);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    observer->OnTouchesMoved(view);
                    break;
                case TouchPhase::Ended:
                    observer->OnTouchesEnded(view);
                    break;
                case TouchPhase::Cancelled:
                    observer->OnTouchesCancelled(view);
                    break;
            }
        } catch (...) {
            Engine::Log::Exception(std::current_exception(), binding.Life().Context());
        }
    }
    --m_LockDepth;
    if (m_LockDepth == 0) ApplyDeferred();
    copy.clear();
    return touches;
}

void MultiTouchHandler::ApplyDeferred() {
    for (size_t i = 0; i < m_BindingsToAdd.size(); ++i)
        AddBinding(m_BindingsToAdd[i]);
    m_BindingsToAdd.clear();
    for (size_t i = 0; i < m_BindingsToRemove.size(); ++i)
        RemoveBinding(m_BindingsToRemove[i]);
    m_BindingsToRemove.clear();
}

} // namespace PelkTouch
