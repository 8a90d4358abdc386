#pragma once

#include "src/core/resources/LoadingAdaptor.h"

#include <memory>

namespace PelkCore::Resources {

class IResourceReference;

// The authoring tools' source of assets; never chosen in the app, where it always fails with an error text.
class AssetDatabaseAdaptor : public LoadingAdaptor {
public:
    // ArgumentNullException for no reference, ArgumentException when it has no guid.
    static std::shared_ptr<AssetDatabaseAdaptor> Start(const IResourceReference* reference);

    const std::string& AssetPath() const { return m_AssetPath; }

private:
    std::string m_AssetPath;
};

} // namespace PelkCore::Resources
