/*
 * Logs and counts the problems of one file, and folds both ways a document can be unusable into a
 * single discarded value.
 */
#include "engine/data/DataErrors.h"

#include "engine/core/Log.h"

namespace Engine {

void DataErrors::Report(std::string_view path, std::string_view message) {
    ++m_Count;
    std::string text = m_File;
    text += ": ";
    text += path;
    text += ": ";
    text += message;
    Log::Error(text);
}

nlohmann::json DataErrors::ParseObject(std::string_view text) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        Report("$", "malformed JSON");
    } else if (!document.is_object()) {
        Report("$", "expected a JSON object");
        // Callers then need just one is_discarded() test before using find.
        document = nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return document;
}

} // namespace Engine
