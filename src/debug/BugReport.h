#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace PelkDebug {

// One bug report: named sections of compact JSON, kept in the order their keys were first added. Made fresh for
// each report and filled by the reporter's contributors.
class BugReport {
public:
    using Section = std::pair<std::string, std::string>;

    // Key and JSON text, in first-added order.
    const std::vector<Section>& Sections() const { return m_Sections; }
    // The record's compact JSON now, under `key`; an existing key keeps its place and gets the new text. Later
    // changes to the record do not reach the report.
    template <class Record> void Add(const std::string& key, const Record& record) {
        AddJson(key, record.ToJson().dump());
    }
    void AddJson(const std::string& key, std::string json);
    // "{", then one line per section ("\"<key>\" : <json>", every line after the first opening with ","), "}";
    // each line ends with a line feed. Keys are written as they are: contributors use plain keys.
    std::string ToJsonString() const;

private:
    std::vector<Section> m_Sections;
};

} // namespace PelkDebug
