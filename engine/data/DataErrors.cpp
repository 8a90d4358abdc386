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

} // namespace Engine
