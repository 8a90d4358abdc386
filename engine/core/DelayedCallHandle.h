#pragma once

#include <cstdint>

namespace Engine {

// One call scheduled with Behaviour::Invoke or InvokeRepeating, for cancelling or asking about it alone. An
// empty handle names nothing.
class DelayedCallHandle {
public:
    DelayedCallHandle() = default;
    explicit DelayedCallHandle(uint64_t id) : m_Id(id) {}

    bool IsValid() const { return m_Id != 0; }
    uint64_t Id() const { return m_Id; }

    friend bool operator==(const DelayedCallHandle&, const DelayedCallHandle&) = default;

private:
    uint64_t m_Id = 0;
};

} // namespace Engine
