#pragma once

#include <utility>

namespace Engine {

// Runs a callable when the scope ends, however it ends (return, early return or exception): for state that
// must be put back on every exit. Not copyable or movable, so it runs exactly once.
template <class F> class ScopeExit {
public:
    explicit ScopeExit(F action) : m_Action(std::move(action)) {}
    ~ScopeExit() { m_Action(); }

    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F m_Action;
};

} // namespace Engine
