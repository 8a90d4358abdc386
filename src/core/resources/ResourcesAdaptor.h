#pragma once

#include "src/core/resources/LoadingAdaptor.h"
#include "src/core/resources/ResourceAssetType.h"

#include "engine/routine/Routine.h"

#include <memory>
#include <string>

namespace PelkCore::Resources {

class IResourceReference;

// Loads a reference from the built-in resource folder by its resource path, in a routine on the loader.
class ResourcesAdaptor : public LoadingAdaptor {
public:
    // Starts the load; a synchronous one is done on return. ArgumentNullException for no reference,
    // ArgumentException when it has no resource path.
    static std::shared_ptr<ResourcesAdaptor> Start(const IResourceReference* reference, ResourceAssetType type,
                                                   bool async);

private:
    static Engine::Routine Run(std::shared_ptr<ResourcesAdaptor> self, std::string resourcePath, ResourceAssetType type,
                               bool async);
};

} // namespace PelkCore::Resources
