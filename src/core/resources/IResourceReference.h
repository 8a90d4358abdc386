#pragma once

#include <string>

namespace PelkCore::Resources {

// Something that names an asset by guid and says where it can be loaded from.
class IResourceReference {
public:
    virtual ~IResourceReference() = default;

    virtual std::string Guid() const = 0;
    // Empty when no bundle holds it.
    virtual std::string AssetBundleName() const = 0;
    virtual std::string AssetPath() const = 0;
    // Empty when the built-in resource folder does not hold it.
    virtual std::string ResourcePath() const = 0;
};

} // namespace PelkCore::Resources
