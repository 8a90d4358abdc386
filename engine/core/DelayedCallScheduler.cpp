#include "engine/core/DelayedCallScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

namespace {
// Delays arrive as floats (0.1f is 1.5e-9 s long) and the clock accumulates frame times: a microsecond's
// allowance keeps a call due at an exact frame time from slipping to the next frame.
constexpr double Tolerance = 1e-6;
} // namespace

DelayedCallHandle DelayedCallScheduler::Schedule(Behaviour* host, std::function<void()> call, std::string name,
                                                 double due, double rate) {
    const uint64_t id = m_NextId++;
    m_Entries.push_back({id, host, std::move(call), std::move(name), due, rate, m_CurrentFrame});
    ++m_CountByHost[host];
    return DelayedCallHandle(id);
}

std::vector<DelayedCallScheduler::Entry>::iterator DelayedCallScheduler::Find(uint64_t id) {
    auto it = std::lower_bound(m_Entries.begin(), m_Entries.end(), id,
                               [](const Entry& entry, uint64_t key) { return entry.id < key; });
    return it != m_Entries.end() && it->id == id ? it : m_Entries.end();
}

void DelayedCallScheduler::Erase(std::vector<Entry>::iterator it) {
    auto count = m_CountByHost.find(it->host);
    if (count != m_CountByHost.end() && --count->second == 0) m_CountByHost.erase(count);
    m_Entries.erase(it);
}

void DelayedCallScheduler::CancelAll(const Behaviour* host) {
    if (!m_CountByHost.contains(host)) return;
    std::erase_if(m_Entries, [host](const Entry& entry) { return entry.host == host; });
    m_CountByHost.erase(host);
}

void DelayedCallScheduler::Cancel(const Behaviour* host, std::string_view name) {
    if (!m_CountByHost.contains(host)) return;
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (it->host == host && it->name == name) {
            const auto index = it - m_Entries.begin();
            Erase(it);
            it = m_Entries.begin() + index;
        } else {
            ++it;
        }
    }
}

void DelayedCallScheduler::Cancel(const Behaviour* host, const DelayedCallHandle& handle) {
    if (auto it = Find(handle.Id()); it != m_Entries.end() && it->host == host) Erase(it);
}

bool DelayedCallScheduler::IsScheduled(const Behaviour* host) const {
    return m_CountByHost.contains(host);
}

bool DelayedCallScheduler::IsScheduled(const Behaviour* host, std::string_view name) const {
    if (!m_CountByHost.contains(host)) return false;
    return std::any_of(m_Entries.begin(), m_Entries.end(),
                       [&](const Entry& entry) { return entry.host == host && entry.name == name; });
}

bool DelayedCallScheduler::IsScheduled(const Behaviour* host, const DelayedCallHandle& handle) const {
    auto it = const_cast<DelayedCallScheduler*>(this)->Find(handle.Id());
    return it != m_Entries.end() && it->host == host;
}

void DelayedCallScheduler::RunDue(double now) {
    // Calls may schedule and cancel others: take the due ones first, then look each up again before it runs.
    std::vector<uint64_t> due;
    for (const Entry& entry : m_Entries)
        if (entry.frame < m_CurrentFrame && entry.due <= now + Tolerance) due.push_back(entry.id);
    for (uint64_t id : due) {
        auto it = Find(id);
        if (it == m_Entries.end()) continue;
        Behaviour* host = it->host;
        std::function<void()> call;
        if (it->rate > 0) {
            // The next time counts from this one's due time, so a repeat does not drift with the frame times.
            it->due += it->rate;
            it->frame = m_CurrentFrame;
            call = it->call;
        } else {
            call = std::move(it->call);
            Erase(it);
        }
        try {
            call();
        } catch (...) {
            Log::Exception(std::current_exception(), host);
        }
    }
}

void DelayedCallScheduler::Clear() {
    m_Entries.clear();
    m_CountByHost.clear();
}

} // namespace Engine
