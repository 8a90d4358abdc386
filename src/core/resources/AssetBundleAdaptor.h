#pragma once

#include "src/core/resources/LoadingAdaptor.h"
#include "src/core/resources/ResourceAssetType.h"

#include "engine/routine/Routine.h"

#include <memory>
#include <string>

namespace PelkCore::Resources {

class IResourceReference;

// Loads a reference from the asset bundle the map names, through the installed asset-bundle source, in a routine
// on the loader. Component types load the asset as an object template and take its component.
class AssetBundleAdaptor : public LoadingAdaptor {
public:
    // Starts the load; a synchronous one is done on return (it needs its bundle loaded already).
    // ArgumentNullException for no reference, ArgumentException when it has no bundle name.
    static std::shared_ptr<AssetBundleAdaptor> Start(const IResourceReference* reference, ResourceAssetType type,
                                                     bool async);

private:
    struct Target {
        std::string bundleName;
        std::string assetPath;
        ResourceAssetType type;
    };

    static Engine::Routine Run(std::shared_ptr<AssetBundleAdaptor> self, Target target, bool async);
    static Engine::Routine RunAsync(std::shared_ptr<AssetBundleAdaptor> self, Target target);
    void LoadNow(const Target& target);
    void Take(const std::shared_ptr<Engine::Object>& loaded, const Target& target);
};

} // namespace PelkCore::Resources
