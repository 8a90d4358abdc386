/*
 * Counts every chunk, but stores it only while m_Keep is set.
 */
#include "engine/net/DownloadHandler.h"

namespace Engine {

bool DownloadHandler::ReceiveData(std::string_view chunk) {
    m_Received += chunk.size();
    if (m_Keep) m_Data.append(chunk);
    return true;
}

} // namespace Engine
