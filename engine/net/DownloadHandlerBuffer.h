#pragma once

#include "engine/net/DownloadHandler.h"

namespace Engine {

// Keeps the whole body in memory: Data() and Text().
class DownloadHandlerBuffer : public DownloadHandler {};

} // namespace Engine
