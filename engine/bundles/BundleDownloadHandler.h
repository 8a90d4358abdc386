#pragma once

#include "engine/net/DownloadHandlerFile.h"

#include <cstdint>

namespace Engine {

// Streams a bundle download into its file and computes its CRC-32 on the transfer thread, as the bytes arrive, so
// that a large answer costs the frame loop nothing.
class BundleDownloadHandler : public DownloadHandlerFile {
public:
    using DownloadHandlerFile::DownloadHandlerFile;

    bool ReceivesOnTransferThread() const override { return true; }
    bool ReceiveData(std::string_view chunk) override;
    // The CRC-32 of every byte received; read it once the request is done.
    uint32_t Crc() const { return m_Crc; }

private:
    uint32_t m_Crc = 0;
};

} // namespace Engine
