// The host-lookup server's answer, read for the bundle host it names.
#include "FuzzSupport.h"

#include "src/core/assetbundles/HostedAssetBundleHostProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    using Provider = PelkCore::AssetBundles::HostedAssetBundleHostProvider;
    const std::string body = Fuzz::Text(data, size);
    (void)Provider::ParseAnswer(body);
    (void)Provider::LoggedBody(body);
    return 0;
}
