/*
 * Loads a bundle file without one long stall: the constructor opens it and notes its size, and
 * each Step reads one piece until that size is reached. The step that reads the last piece also
 * hands the bytes to AssetBundle::LoadFromMemory and completes the operation. A failed open or
 * read is reported from Step, through Fail.
 */
#include "engine/bundles/AssetBundleCreateRequest.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Engine {

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path) : m_Path(std::move(path)) {
    std::error_code code;
    const auto size = std::filesystem::file_size(m_Path, code);
    m_File = code ? nullptr : std::fopen(m_Path.c_str(), "rb");
    if (!m_File) {
        m_OpenError = code ? code.message() : std::strerror(errno); // reported by the first step
        return;
    }
    m_Size = static_cast<uint64_t>(size);
    m_Bytes.reserve(static_cast<size_t>(m_Size));
}

AssetBundleCreateRequest::~AssetBundleCreateRequest() {
    if (m_File) std::fclose(m_File);
}

void AssetBundleCreateRequest::Fail(std::string error) {
    Log::Error("AssetBundle: " + error);
    if (m_File) std::fclose(m_File);
    m_File = nullptr;
    m_Bytes.clear();
    Complete(std::move(error));
}

bool AssetBundleCreateRequest::Step() {
    // Needed because m_File is null after completion too, which would otherwise read as a failed
    // open.
    if (IsDone()) return true;
    if (!m_File) {
        Fail("cannot read " + m_Path + ": " + m_OpenError);
        return true;
    }
    if (m_Bytes.size() < m_Size) {
        // A 2.5 MiB file takes three steps, with progress at 0.36, 0.72 and 0.9. An empty file
        // skips the reading and goes straight to opening.
        const size_t want = static_cast<size_t>(std::min<uint64_t>(PieceBytes, m_Size - m_Bytes.size()));
        const size_t offset = m_Bytes.size();
        m_Bytes.resize(offset + want);
        const size_t got = std::fread(m_Bytes.data() + offset, 1, want, m_File);
        m_Bytes.resize(offset + got);
        if (got < want) {
            Fail("cannot read " + m_Path + ": the file ended early");
            return true;
        }
        SetProgress(0.9f * static_cast<float>(double(m_Bytes.size()) / double(m_Size)));
        if (m_Bytes.size() < m_Size) return false;
    }
    std::fclose(m_File);
    m_File = nullptr;
    // Set before Complete, so that whoever sees the operation done finds the bundle in place. For
    // a null one LoadFromMemory has already logged the reason.
    m_Bundle = AssetBundle::LoadFromMemory(m_Bytes, m_Path);
    m_Bytes = std::string();
    Complete(m_Bundle ? std::string() : "cannot load the asset bundle " + m_Path);
    return true;
}

} // namespace Engine
