#pragma once

#include "engine/core/Asset.h"
#include "engine/data/AssetCast.h"
#include "engine/data/BinaryAssetLoader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

class Object;

// Assets by guid and by asset path. The asset root is the repository's assets/ folder unless changed; an asset
// path reads "Assets/<path below the root>". Guids are inside scene, template and settings files and in a
// "<file>.meta" sidecar for every other file; sub-assets are guid + local id. An asset loads once and is shared;
// holders keep it with Asset<T> handles, and UnloadUnusedAssets (Resources) frees those no holder keeps.
//
// File kinds by extension: .scene, .template (object template), .settings (settings asset), text
// (.txt .json .csv .xml .bytes .md .yaml) as TextAsset, anything else through the binary loader registered
// for its extension.
class AssetDatabase {
public:
    static std::string Root();
    // Tests point it at their fixtures. Clears the guid index (loaded assets stay loaded).
    static void SetRoot(std::string root);

    // "" when no file has the guid.
    static std::string GuidToAssetPath(std::string_view guid);
    static std::string AssetPathToGuid(std::string_view assetPath);
    // The file of an asset path (or of a path below the root).
    static std::string FullPath(std::string_view assetPath);

    // The asset (or its sub-asset with that local id); null when there is none.
    static std::shared_ptr<Object> LoadAsset(std::string_view guid, int64_t localId = 0);
    static std::shared_ptr<Object> LoadAssetAtPath(std::string_view assetPath);
    template <class T> static Asset<T> LoadAsset(std::string_view guid, int64_t localId = 0) {
        return AssetCastTo<T>(LoadAsset(guid, localId));
    }
    template <class T> static Asset<T> LoadAssetAtPath(std::string_view assetPath) {
        return AssetCastTo<T>(LoadAssetAtPath(assetPath));
    }
    // The guid and local id of a loaded asset (or of a template's object or component).
    static std::optional<std::pair<std::string, int64_t>> IdOf(const Object* asset);
    static size_t LoadedCount();

    // Registers the loader of binary files with the extension (".mesh", ".png", ...). Registrations are program
    // set-up, made at static initialisation or before the first load, and kept for the process.
    static void RegisterLoader(std::string extension, BinaryAssetLoader loader);

    // Reads file contents as a file of that asset path would be read, without caching it (for fuzzing).
    static std::shared_ptr<Object> LoadFromText(std::string_view assetPath, const std::string& text);
};

} // namespace Engine
