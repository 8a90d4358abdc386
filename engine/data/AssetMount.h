#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Files laid over the asset root (a loaded asset bundle, the build's generated content): the asset database,
// Resources and scene loading read a file from the mounts first (the last mounted first), then from the root.
// Paths are below the root ("Bundles/demo/Island.scene").
class AssetMount {
public:
    virtual ~AssetMount() = default;
    virtual std::vector<std::string> Files() const = 0;
    virtual std::optional<std::string> Read(const std::string& relativePath) const = 0;
};

} // namespace Engine
