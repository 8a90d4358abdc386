/*
 * Registers the static reset that AssetBundleReference inherits from its shared base.
 */
#include "src/core/assetbundles/AssetBundleReference.h"

#include "engine/core/StaticResets.h"

namespace PelkCore::AssetBundles {

ENGINE_STATIC_RESET(AssetBundleReference::ResetStatics);

} // namespace PelkCore::AssetBundles
