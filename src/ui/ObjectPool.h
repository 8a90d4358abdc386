#pragma once

#include "engine/core/Log.h"

#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace PelkUI {

// A stack of reusable objects. Get pops one (or makes one when the stack is empty) and runs the get action;
// Put runs the put action and pushes it back. An object handed out belongs to the caller until it is put
// back. An object that is already in the pool is refused (logged), so no object is ever handed out twice.
template <class T> class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    ObjectPool(Action actionOnGet, Action actionOnPut)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnPut(std::move(actionOnPut)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    std::unique_ptr<T> Get() {
        std::unique_ptr<T> element;
        if (m_Stack.empty()) {
            element = std::make_unique<T>();
        } else {
            element = std::move(m_Stack.back());
            m_Stack.pop_back();
            m_Members.erase(element.get());
        }
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return element;
    }

    void Put(std::unique_ptr<T> element) {
        if (!element) {
            Engine::Log::Error("ObjectPool: cannot put back a null element");
            return;
        }
        if (m_Members.contains(element.get())) {
            // A second owner of an object the pool already holds: the pool's own reference stays the only one.
            (void)element.release();
            Engine::Log::Error("ObjectPool: the element is already in the pool");
            return;
        }
        if (m_ActionOnPut) m_ActionOnPut(*element);
        m_Members.insert(element.get());
        m_Stack.push_back(std::move(element));
    }

    int CountInactive() const { return static_cast<int>(m_Stack.size()); }
    void Clear() {
        m_Stack.clear();
        m_Members.clear();
    }

private:
    std::vector<std::unique_ptr<T>> m_Stack;
    std::unordered_set<const T*> m_Members;
    Action m_ActionOnGet;
    Action m_ActionOnPut;
};

} // namespace PelkUI
