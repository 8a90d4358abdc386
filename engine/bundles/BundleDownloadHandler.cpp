/*
 * Extends the running CRC only with chunks that the base handler has accepted first.
 */
#include "engine/bundles/BundleDownloadHandler.h"

#include "engine/bundles/Crc32.h"

namespace Engine {

bool BundleDownloadHandler::ReceiveData(std::string_view chunk) {
    if (!DownloadHandlerFile::ReceiveData(chunk)) return false;
    m_Crc = Crc32::Update(m_Crc, chunk);
    return true;
}

} // namespace Engine
