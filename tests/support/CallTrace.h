#pragma once

#include <string>
#include <vector>

namespace Support {

// The calls a test's probes made, in order, as "label.Callback" texts. Cleared by the fixture.
class CallTrace {
public:
    static void Record(std::string entry) { Entries().push_back(std::move(entry)); }
    static std::vector<std::string> Take() {
        std::vector<std::string> taken = std::move(Entries());
        Entries().clear();
        return taken;
    }
    static void Clear() { Entries().clear(); }
    static std::vector<std::string>& Entries() {
        static std::vector<std::string> entries;
        return entries;
    }
};

} // namespace Support
