#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Engine {

// The errors of reading one file: each is logged at once as "<file>: <JSON path>: <message>" and counted.
class DataErrors {
public:
    explicit DataErrors(std::string file) : m_File(std::move(file)) {}

    void Report(std::string_view path, std::string_view message);
    // The file's text as a JSON object; a malformed text or another kind of value is reported at "$" and read as
    // a discarded value (check with is_discarded()).
    nlohmann::json ParseObject(std::string_view text);
    const std::string& File() const { return m_File; }
    int Count() const { return m_Count; }

private:
    std::string m_File;
    int m_Count = 0;
};

} // namespace Engine
