#pragma once

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetMount.h"
#include "engine/data/BinaryAssetLoader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

class Object;

// The per-engine state behind AssetDatabase and Resources: the asset root, the guid index and the cache of
// loaded assets. Paths here are relative to the root ("Resources/SceneMap.settings").
class AssetStore final : public EngineSubsystem {
public:
    static AssetStore& Get();
    AssetStore();

    const std::string& Root() const { return m_Root; }
    void SetRoot(std::string root);
    static std::string DefaultRoot();
    // The build's generated content ($AERIVO_GENERATED_DIR, else the build tree's generated/ folder): its assets/
    // folder is mounted over every root.
    static std::string GeneratedFolder();

    // Lays the files over the root (see AssetMount); the guid index is rebuilt on next use. Unmount takes back
    // the mount and drops the cached assets read from it.
    void Mount(std::shared_ptr<const AssetMount> mount);
    void Unmount(const AssetMount* mount, bool dropLoadedAssets = false);
    // A file below the root: from the mounts first, then the root's folder.
    std::optional<std::string> ReadFile(const std::string& relativePath) const;
    bool HasFile(const std::string& relativePath) const;
    // The mounted files directly inside a folder below the root ("Resources").
    std::vector<std::string> MountedFilesIn(const std::string& relativeFolder) const;

    // "" when unknown.
    std::string PathOfGuid(std::string_view guid);
    std::string GuidOfPath(std::string_view relativePath);

    std::shared_ptr<Object> Load(const std::string& relativePath);
    // With `error` set when null.
    std::shared_ptr<Object> LoadGuid(std::string_view guid, int64_t localId, std::string& error);
    std::shared_ptr<Object> LoadUncached(const std::string& relativePath, const std::string& text);
    // Frees every asset no holder outside the cache keeps (those marked DontUnloadUnusedAsset stay), until
    // nothing more goes. Returns how many went.
    size_t UnloadUnused();
    std::optional<std::pair<std::string, int64_t>> IdOf(const Object* asset) const;
    size_t LoadedCount() const { return m_Cache.size(); }

    static void RegisterLoader(std::string extension, BinaryAssetLoader loader);

private:
    struct Entry {
        std::string guid;
        std::shared_ptr<Object> main;
        std::unordered_map<int64_t, Ref<Object>> localObjects;
        std::unordered_map<int64_t, std::shared_ptr<Object>> subAssets;
    };

    void BuildIndex();
    std::shared_ptr<Object> LoadContents(const std::string& relativePath, const std::string& text, bool cache);
    std::shared_ptr<Object> LoadSettings(const std::string& relativePath, const std::string& text, Entry& entry,
                                         bool cache);
    std::shared_ptr<Object> LoadTemplate(const std::string& relativePath, const std::string& text, Entry& entry,
                                         bool cache);
    std::shared_ptr<Object> LoadBinary(const std::string& relativePath, std::string bytes, Entry& entry);
    void Remember(const std::string& relativePath, const Entry& entry);

    std::string m_Root = DefaultRoot();
    bool m_Indexed = false;
    std::unordered_map<std::string, std::string> m_GuidToPath;
    std::unordered_map<std::string, std::string> m_PathToGuid;
    std::unordered_map<std::string, Entry> m_Cache;
    // Binary files being read now: a file that names itself, directly or through others, is refused.
    std::vector<std::string> m_LoadingBinary;
    std::vector<std::shared_ptr<const AssetMount>> m_Mounts;
};

} // namespace Engine
