/*
 * Keeps the sections in a vector searched by key and writes the document by joining strings, so
 * each section's text must already be valid JSON when it is added.
 */
#include "src/debug/BugReport.h"

namespace PelkDebug {

void BugReport::AddJson(const std::string& key, std::string json) {
    for (Section& section : m_Sections)
        if (section.first == key) {
            section.second = std::move(json);
            return;
        }
    m_Sections.emplace_back(key, std::move(json));
}

std::string BugReport::ToJsonString() const {
    std::string text = "{\n";
    for (size_t i = 0; i < m_Sections.size(); ++i) {
        if (i > 0) text += ',';
        text += '"' + m_Sections[i].first + "\" : " + m_Sections[i].second + '\n';
    }
    text += "}\n";
    return text;
}

} // namespace PelkDebug
