#pragma once

namespace PelkCore::AssetBundles {

// Editor switches; the app always uses bundles and never the project's asset database, and the setters change
// nothing.
class AssetBundleOptions {
public:
    static bool UseAssetBundlesInEditor() { return true; }
    static void SetUseAssetBundlesInEditor(bool) {}
    static bool UseAssetDatabaseInEditor() { return false; }
    static void SetUseAssetDatabaseInEditor(bool) {}
};

} // namespace PelkCore::AssetBundles
