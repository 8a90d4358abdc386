#pragma once

#include <string>

namespace PelkCore::AssetBundles {

// A development bundle server: its base address and the token it expects.
struct ServerAdaptorOptions {
    std::string Token;
    std::string Url;
};

} // namespace PelkCore::AssetBundles
