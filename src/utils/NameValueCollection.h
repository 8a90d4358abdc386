#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace PelkUtils {

// Names with one or more values each, in the order names were first added (a parsed query string).
class NameValueCollection {
public:
    void Add(std::string name, std::string value);
    // The values of the name joined by ",", or none when the name is absent.
    std::optional<std::string> Get(std::string_view name) const;
    std::vector<std::string> GetValues(std::string_view name) const;
    std::vector<std::string> AllKeys() const;
    int Count() const { return static_cast<int>(m_Entries.size()); }
    bool Empty() const { return m_Entries.empty(); }

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> m_Entries;
};

} // namespace PelkUtils
