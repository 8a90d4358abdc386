#pragma once

#include "engine/net/DownloadHandler.h"

#include <cstdio>
#include <string>

namespace Engine {

// Streams the body into a file (created with its folders; an existing file is replaced). Nothing is kept in
// memory. A request that does not finish successfully leaves no file behind.
class DownloadHandlerFile : public DownloadHandler {
public:
    explicit DownloadHandlerFile(std::string path);
    ~DownloadHandlerFile() override;
    DownloadHandlerFile(const DownloadHandlerFile&) = delete;
    DownloadHandlerFile& operator=(const DownloadHandlerFile&) = delete;

    bool ReceiveData(std::string_view chunk) override;
    std::string Finish() override;
    const std::string& Path() const { return m_Path; }
    // True once Finish closed a complete file.
    bool IsComplete() const { return m_Complete; }

private:
    bool Open();
    void Discard();

    std::string m_Path;
    std::FILE* m_File = nullptr;
    bool m_Opened = false;
    bool m_Complete = false;
};

} // namespace Engine
