#pragma once

#include "engine/core/DelayedCallHandle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Behaviour;

// The delayed calls of behaviours (Invoke, InvokeRepeating), on the scaled game clock. They run in the
// routine phase of the frame, after the load steps and before the routines, in the order they were
// scheduled; a call scheduled in frame N runs at the earliest in frame N+1. They go on while the host is
// disabled or its object inactive, and end when the host is destroyed.
class DelayedCallScheduler {
public:
    DelayedCallScheduler() = default;
    DelayedCallScheduler(const DelayedCallScheduler&) = delete;
    DelayedCallScheduler& operator=(const DelayedCallScheduler&) = delete;

    // Due at game time `due`; with a rate above 0 it then repeats every `rate` seconds.
    DelayedCallHandle Schedule(Behaviour* host, std::function<void()> call, std::string name, double due, double rate);
    void CancelAll(const Behaviour* host);
    void Cancel(const Behaviour* host, std::string_view name);
    void Cancel(const Behaviour* host, const DelayedCallHandle& handle);
    bool IsScheduled(const Behaviour* host) const;
    bool IsScheduled(const Behaviour* host, std::string_view name) const;
    bool IsScheduled(const Behaviour* host, const DelayedCallHandle& handle) const;

    // The runtime announces each frame before anything of it runs, then runs the due calls.
    void BeginFrame(int64_t frame) { m_CurrentFrame = frame; }
    void RunDue(double now);

    size_t Count() const { return m_Entries.size(); }
    void Clear();

private:
    struct Entry {
        uint64_t id;
        Behaviour* host;
        std::function<void()> call;
        std::string name;
        double due;
        double rate;   // 0: once
        int64_t frame; // frame of scheduling
    };

    std::vector<Entry>::iterator Find(uint64_t id);
    void Erase(std::vector<Entry>::iterator it);

    std::vector<Entry> m_Entries; // by id, so in scheduling order
    std::unordered_map<const Behaviour*, size_t> m_CountByHost;
    uint64_t m_NextId = 1;
    int64_t m_CurrentFrame = 0;
};

} // namespace Engine
