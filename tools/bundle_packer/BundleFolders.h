#pragma once

#include <map>
#include <string>
#include <vector>

namespace Tools {

// Which asset bundle each content file goes into, as the bundle packer packs it and the asset maps list it. A
// folder gathers its files (those of its subfolders too) into a bundle when it is assets/Bundles/<name>/ or when
// the sidecar next to it, <folder>.meta, names one: {"assetBundleName": "aerivo_scenes"}. The nearest such folder
// wins; other files are in no bundle. Paths are below the asset root ("Aerivo/Scenes/Flying.scene").
class BundleFolders {
public:
    // Reads the folder sidecars below the root; a sidecar that is not a JSON object with a bundle name that is a
    // safe file name is reported on stderr and counts for nothing.
    explicit BundleFolders(std::string root);

    // The bundle of the file, or "" when it is in none.
    std::string BundleOf(const std::string& relativePath) const;
    // Every bundle name that a folder gives, sorted.
    std::vector<std::string> Names() const;
    // The files of a bundle (sidecars of files included, folder sidecars and hidden files not), sorted.
    std::vector<std::string> FilesOf(const std::string& name) const;
    // A folder's sidecar (it names a bundle or is read as one), not an asset's.
    bool IsFolderSidecar(const std::string& relativePath) const;

    bool HasErrors() const { return m_HasErrors; }

private:
    std::string m_Root;
    std::map<std::string, std::string> m_Folders; // folder below the root -> bundle name
    std::vector<std::string> m_Files;             // every regular, visible file below the root, sorted
    bool m_HasErrors = false;
};

} // namespace Tools
