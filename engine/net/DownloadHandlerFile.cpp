/*
 * Writes a response body to disk chunk by chunk. ReceiveData and Finish both go through Open,
 * which creates the file on first use, so a body that brings no chunks is covered too. Finish
 * alone marks the file complete; the destructor deletes an opened file that never got that mark.
 */
#include "engine/net/DownloadHandlerFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Engine {

DownloadHandlerFile::DownloadHandlerFile(std::string path) : m_Path(std::move(path)) {
    m_Keep = false;
}

DownloadHandlerFile::~DownloadHandlerFile() {
    // m_Opened keeps a failed Open from deleting a file this handler never managed to open.
    if (m_Opened && !m_Complete) Discard();
}

bool DownloadHandlerFile::Open() {
    if (m_File) return true;
    if (!m_Refusal.empty()) return false;
    std::error_code code;
    const std::filesystem::path parent = std::filesystem::path(m_Path).parent_path();
    // A folder that could not be created shows up as the fopen failure below.
    if (!parent.empty()) std::filesystem::create_directories(parent, code);
    m_File = std::fopen(m_Path.c_str(), "wb");
    m_Opened = m_File != nullptr;
    if (!m_File) m_Refusal = "Could not write " + m_Path + ": " + std::strerror(errno);
    return m_File != nullptr;
}

bool DownloadHandlerFile::ReceiveData(std::string_view chunk) {
    DownloadHandler::ReceiveData(chunk);
    if (!Open()) return false;
    if (std::fwrite(chunk.data(), 1, chunk.size(), m_File) != chunk.size()) {
        m_Refusal = "Could not write " + m_Path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string DownloadHandlerFile::Finish() {
    if (!Open()) return m_Refusal; // an empty body still makes an (empty) file
    const bool flushed = std::fflush(m_File) == 0;
    // fclose runs even after a failed flush, so the handle is released; clearing m_File then keeps
    // Discard from closing it twice.
    const bool closed = std::fclose(m_File) == 0;
    m_File = nullptr;
    if (!flushed || !closed) {
        m_Refusal = "Could not write " + m_Path;
        return m_Refusal;
    }
    m_Complete = true;
    return {};
}

void DownloadHandlerFile::Discard() {
    if (m_File) {
        std::fclose(m_File);
        m_File = nullptr;
    }
    std::error_code code;
    std::filesystem::remove(m_Path, code);
}

} // namespace Engine
