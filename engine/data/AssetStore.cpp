/*
 * Turns guids and root-relative paths into loaded, shared objects held in one cache per store. A
 * guid goes through a lazily built index to a path, then the path to the cache; a miss reads the
 * file from the mounts or the root and hands it to the reader for its extension. Readers resolve
 * references through LoadGuid, so one load can recurse into others. To end cycles, settings and
 * templates enter the cache before their fields are read, and binary files being loaded are kept
 * in a list. UnloadUnused relies on shared_ptr counts to find what the cache alone holds.
 */
#include "engine/data/AssetStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataErrors.h"
#include "engine/data/Files.h"
#include "engine/data/FolderMount.h"
#include "engine/data/ObjectFileReader.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TextAsset.h"
#include "engine/data/Type.h"
#include "engine/data/ValueSerializer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#ifndef AERIVO_ASSET_ROOT
#define AERIVO_ASSET_ROOT "assets"
#endif
#ifndef AERIVO_GENERATED_DIR
#define AERIVO_GENERATED_DIR ""
#endif

namespace Engine {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

struct LoaderTable {
    std::mutex mutex;
    std::map<std::string, BinaryAssetLoader> loaders;
};
// One table for the process, shared by the stores of different runtimes. Being a function-local
// static, it is built by the first caller, so registrations made during static initialisation work
// in whatever order the source files are initialised.
LoaderTable& Loaders() {
    static LoaderTable table;
    return table;
}

// The last suffix only, dot included and case kept: "Cloud.mesh.meta" gives ".meta", and ".PNG"
// does not match a loader registered for ".png".
std::string Extension(const std::string& path) {
    return fs::path(path).extension().string();
}

std::string Stem(const std::string& path) {
    return fs::path(path).stem().string();
}

bool IsEngineFile(const std::string& extension) {
    return extension == ".scene" || extension == ".template" || extension == ".settings";
}

bool IsTextFile(const std::string& extension) {
    static const char* const kinds[] = {".txt", ".json", ".csv", ".xml", ".bytes", ".md", ".yaml", ".html"};
    return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* kind) { return extension == kind; });
}

std::string AssetPathOf(const std::string& relativePath) {
    return "Assets/" + relativePath;
}

// The guid key of an engine file or of a .meta sidecar; "" (error reported) when it has none.
std::string ReadGuid(const std::string& text, DataErrors& errors) {
    const json document = errors.ParseObject(text);
    if (document.is_discarded()) return {};
    auto it = document.find("guid");
    if (it == document.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        errors.Report("$.guid", "expected the asset's guid (a non-empty string)");
        return {};
    }
    return it->get<std::string>();
}

bool CheckTopKeys(const json& document, std::initializer_list<const char*> keys, DataErrors& errors) {
    bool ok = true;
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; })) {
            errors.Report("$." + it.key(), "unknown key '" + it.key() + "'");
            ok = false;
        }
    }
    return ok;
}

std::string OptionalGuid(const json& document, DataErrors& errors) {
    auto it = document.find("guid");
    if (it == document.end()) return {};
    if (!it->is_string()) {
        errors.Report("$.guid", "expected a string");
        return {};
    }
    return it->get<std::string>();
}

} // namespace

AssetStore& AssetStore::Get() {
    return Runtime::Current().GetSubsystem<AssetStore>();
}

std::string AssetStore::DefaultRoot() {
    return AERIVO_ASSET_ROOT;
}

std::string AssetStore::GeneratedFolder() {
    if (const char* folder = std::getenv("AERIVO_GENERATED_DIR"); folder && *folder) return folder;
    return AERIVO_GENERATED_DIR;
}

// The generated content becomes the first mount, so it covers the root but yields to mounts added
// later, which ReadFile asks first. With no such folder the store starts without mounts; the
// error_code overload keeps a failed check from throwing.
AssetStore::AssetStore() {
    const std::string generated = GeneratedFolder();
    std::error_code code;
    if (!generated.empty() && fs::is_directory(Files::Combine(generated, "assets"), code))
        m_Mounts.push_back(std::make_shared<FolderMount>(Files::Combine(generated, "assets")));
}

void AssetStore::Mount(std::shared_ptr<const AssetMount> mount) {
    if (!mount) return;
    m_Mounts.push_back(std::move(mount));
    m_Indexed = false;
}

void AssetStore::Unmount(const AssetMount* mount, bool dropLoadedAssets) {
    auto it = std::find_if(m_Mounts.begin(), m_Mounts.end(), [&](const auto& m) { return m.get() == mount; });
    if (it == m_Mounts.end()) return;
    // Keeps the mount alive past the erase, since Files() is still called on it below and the list
    // may have been its last owner.
    std::shared_ptr<const AssetMount> removed = *it;
    m_Mounts.erase(it);
    m_Indexed = false;
    if (!dropLoadedAssets) return;
    for (const std::string& file : removed->Files()) {
        auto entry = m_Cache.find(file);
        if (entry == m_Cache.end()) continue;
        // The entry leaves the map before its objects can be destroyed, so code that runs during
        // their destruction does not find it there. Holders outside the cache keep their object;
        // the next Load of the path makes a new one.
        Entry dropped = std::move(entry->second);
        m_Cache.erase(entry);
    }
}

// The last mount is asked first: with mounts generated and bundle, in that order, the search goes
// bundle, generated, root. An empty file counts as found.
std::optional<std::string> AssetStore::ReadFile(const std::string& relativePath) const {
    for (auto it = m_Mounts.rbegin(); it != m_Mounts.rend(); ++it)
        if (std::optional<std::string> text = (*it)->Read(relativePath)) return text;
    return Files::Read(Files::Combine(m_Root, relativePath));
}

bool AssetStore::HasFile(const std::string& relativePath) const {
    for (const auto& mount : m_Mounts) {
        const std::vector<std::string> files = mount->Files();
        if (std::find(files.begin(), files.end(), relativePath) != files.end()) return true;
    }
    std::error_code code;
    return fs::is_regular_file(Files::Combine(m_Root, relativePath), code);
}

// Compares the whole parent folder, so "Resources/Icons/Key.png" is not in "Resources". A file
// that two mounts hold is listed twice.
std::vector<std::string> AssetStore::MountedFilesIn(const std::string& relativeFolder) const {
    std::vector<std::string> found;
    for (const auto& mount : m_Mounts)
        for (const std::string& file : mount->Files())
            if (fs::path(file).parent_path().generic_string() == relativeFolder) found.push_back(file);
    return found;
}

void AssetStore::SetRoot(std::string root) {
    m_Root = std::move(root);
    m_Indexed = false;
    m_GuidToPath.clear();
    m_PathToGuid.clear();
}

// Collects the paths below the root and in the mounts, then reads a guid for each and fills both
// maps. A root that cannot be walked is not reported; the mounted files are still indexed.
void AssetStore::BuildIndex() {
    m_Indexed = true;
    // A mount or unmount asks for a new index: the old entries would read as duplicates or outlive their files.
    m_GuidToPath.clear();
    m_PathToGuid.clear();
    std::vector<std::string> files;
    std::error_code code;
    for (fs::recursive_directory_iterator it(m_Root, fs::directory_options::skip_permission_denied, code), end;
         !code && it != end; it.increment(code)) {
        if (it->is_regular_file(code) && it->path().extension() != ".meta")
            files.push_back(fs::relative(it->path(), m_Root, code).generic_string());
    }
    std::sort(files.begin(), files.end());
    // Mounted files (a bundle's copy of a file the root has too is the same file).
    for (const auto& mount : m_Mounts)
        for (const std::string& file : mount->Files())
            if (fs::path(file).extension() != ".meta" && !std::binary_search(files.begin(), files.end(), file))
                files.push_back(file);
    // Path order decides who keeps a duplicated guid: if "A.settings" and "B.settings" carry the
    // same one, A is indexed, B is reported and stays out of both maps. Sorting again makes this
    // hold between root and mounted files too.
    std::sort(files.begin(), files.end());
    for (const std::string& relative : files) {
        const bool engineFile = IsEngineFile(Extension(relative));
        const std::string source = engineFile ? relative : relative + ".meta";
        std::optional<std::string> text = ReadFile(source);
        if (!text) continue; // no guid: reachable by path and name only
        DataErrors errors(AssetPathOf(relative) + (engineFile ? "" : ".meta"));
        const std::string guid = ReadGuid(*text, errors);
        if (guid.empty()) continue;
        auto [it, added] = m_GuidToPath.emplace(guid, relative);
        if (!added) {
            errors.Report("$.guid", "duplicate guid " + guid + ", already used by " + AssetPathOf(it->second) +
                                        "; this file cannot be found by its guid");
            continue;
        }
        m_PathToGuid.emplace(relative, guid);
    }
}

std::string AssetStore::PathOfGuid(std::string_view guid) {
    if (!m_Indexed) BuildIndex();
    auto it = m_GuidToPath.find(std::string(guid));
    return it == m_GuidToPath.end() ? std::string() : it->second;
}

std::string AssetStore::GuidOfPath(std::string_view relativePath) {
    if (!m_Indexed) BuildIndex();
    auto it = m_PathToGuid.find(std::string(relativePath));
    return it == m_PathToGuid.end() ? std::string() : it->second;
}

std::shared_ptr<Object> AssetStore::Load(const std::string& relativePath) {
    if (auto it = m_Cache.find(relativePath); it != m_Cache.end()) return it->second.main;
    std::optional<std::string> text = ReadFile(relativePath);
    if (!text) return nullptr;
    return LoadContents(relativePath, *text, true);
}

std::shared_ptr<Object> AssetStore::LoadUncached(const std::string& relativePath, const std::string& text) {
    return LoadContents(relativePath, text, false);
}

// Resolves in steps: guid to path, path to main object, then the local id inside the cache entry,
// with `error` naming the step that failed. The readers use it for the references in their files,
// so it can be re-entered while another asset is still loading.
std::shared_ptr<Object> AssetStore::LoadGuid(std::string_view guid, int64_t localId, std::string& error) {
    const std::string relative = PathOfGuid(guid);
    if (relative.empty()) {
        error = "missing asset: no asset has the guid " + std::string(guid);
        return nullptr;
    }
    std::shared_ptr<Object> main = Load(relative);
    if (!main) {
        error = "the asset " + std::string(guid) + " (" + AssetPathOf(relative) + ") could not be loaded";
        return nullptr;
    }
    if (localId == 0) return main;
    auto entry = m_Cache.find(relative);
    if (entry != m_Cache.end()) {
        // The returned pointer addresses the inner object but shares the main asset's ownership.
        // Holding one component thus keeps the whole template loaded, and UnloadUnused sees it in
        // main's count.
        if (auto it = entry->second.localObjects.find(localId); it != entry->second.localObjects.end())
            if (Object* object = it->second.Get()) return std::shared_ptr<Object>(main, object);
        if (auto it = entry->second.subAssets.find(localId); it != entry->second.subAssets.end()) return it->second;
    }
    error = "the asset " + std::string(guid) + " (" + AssetPathOf(relative) + ") has nothing with the id " +
            std::to_string(localId);
    return nullptr;
}

// Stores a copy and replaces an entry already at the path. Later changes to the caller's entry do
// not reach the cache, so its ids and sub-assets have to be filled in first.
void AssetStore::Remember(const std::string& relativePath, const Entry& entry) {
    m_Cache[relativePath] = entry;
}

std::shared_ptr<Object> AssetStore::LoadContents(const std::string& relativePath, const std::string& text, bool cache) {
    const std::string extension = Extension(relativePath);
    Entry entry;
    if (extension == ".settings") return LoadSettings(relativePath, text, entry, cache);
    if (extension == ".template") return LoadTemplate(relativePath, text, entry, cache);
    if (extension == ".scene") return nullptr; // scenes are loaded by SceneManager
    // Engine files carry their guid; the others have it in their sidecar (read without reporting: the index does).
    const json meta = json::parse(ReadFile(relativePath + ".meta").value_or("{}"), nullptr, false);
    if (meta.is_object() && meta.contains("guid") && meta["guid"].is_string())
        entry.guid = meta["guid"].get<std::string>();
    if (IsTextFile(extension)) {
        auto asset = std::make_shared<TextAsset>(text);
        asset->SetName(Stem(relativePath));
        entry.main = asset;
        if (cache) Remember(relativePath, entry);
        return asset;
    }
    return LoadBinary(relativePath, text, entry);
}

std::shared_ptr<Object> AssetStore::LoadSettings(const std::string& relativePath, const std::string& text, Entry& entry,
                                                 bool cache) {
    DataErrors errors(AssetPathOf(relativePath));
    const json document = errors.ParseObject(text);
    if (document.is_discarded()) return nullptr;
    CheckTopKeys(document, {"guid", "type", "fields"}, errors);
    const std::string guid = OptionalGuid(document, errors);
    entry.guid = guid;
    auto typeName = document.find("type");
    if (typeName == document.end() || !typeName->is_string()) {
        errors.Report("$.type", "expected the settings asset's type name");
        return nullptr;
    }
    const std::string name = typeName->get<std::string>();
    const Type* type = Type::Find(name);
    const Type* base = Type::Of<SettingsAsset>();
    if (!type || !base || !type->Is(*base) || !type->CanCreate()) {
        errors.Report("$.type", type ? "'" + name + "' is not a settings asset type that can be created"
                                     : "unknown type '" + name + "'");
        return nullptr;
    }
    std::shared_ptr<Object> asset(type->CreateWithAuthoringDefaults().release());
    auto* settings = static_cast<SettingsAsset*>(asset.get());
    settings->SetName(Stem(relativePath));
    settings->SetGuid(guid);
    entry.main = asset;
    if (cache) Remember(relativePath, entry); // before the fields, so references back to it resolve
    if (auto fields = document.find("fields"); fields != document.end()) {
        ValueReadContext context;
        context.errors = &errors;
        // Two settings files can name each other: A is cached, its field loads B, and B's
        // reference back finds A in the cache, with its fields not all read yet.
        context.resolveAsset = [this](const std::string& g, int64_t id, std::string& error) {
            return LoadGuid(g, id, error);
        };
        ValueSerializer::ReadFields(*type, asset.get(), *fields, context, "$.fields");
    }
    // A throwing hook is logged and the asset still returned. A cached asset is already visible to
    // others by now, so failing here would give this caller null and later ones the object.
    try {
        settings->OnAfterLoad();
    } catch (...) {
        Log::Exception(std::current_exception(), settings);
    }
    return asset;
}

// Works in two passes: CreateObject builds the tree and its ids, ReadFields fills the values. When
// caching, the entry is stored between them, so a field that names an object of this same template
// by guid and local id finds it.
std::shared_ptr<Object> AssetStore::LoadTemplate(const std::string& relativePath, const std::string& text, Entry& entry,
                                                 bool cache) {
    DataErrors errors(AssetPathOf(relativePath));
    const json document = errors.ParseObject(text);
    if (document.is_discarded()) return nullptr;
    CheckTopKeys(document, {"guid", "root"}, errors);
    entry.guid = OptionalGuid(document, errors);
    auto rootEntry = document.find("root");
    if (rootEntry == document.end()) {
        errors.Report("$.root", "expected the template's root object");
        return nullptr;
    }
    ObjectFileReader reader(
        errors, [this](const std::string& g, int64_t id, std::string& error) { return LoadGuid(g, id, error); });
    Runtime& runtime = Runtime::Current();
    GameObject* root =
        reader.CreateObject(*rootEntry, "$.root", nullptr, runtime.TemplateScene().handle, Stem(relativePath));
    if (!root) return nullptr;
    // The template's objects belong to the engine; the handle's last holder destroys them.
    std::shared_ptr<Object> asset(root, [ref = Ref<GameObject>(root)](Object*) {
        if (GameObject* object = ref.Get()) Object::DestroyImmediate(object);
    });
    entry.main = asset;
    for (const auto& [id, object] : reader.Ids())
        entry.localObjects.emplace(id, Ref<Object>(object));
    if (cache) Remember(relativePath, entry);
    reader.ReadFields();
    return asset;
}

std::shared_ptr<Object> AssetStore::LoadBinary(const std::string& relativePath, std::string bytes, Entry& entry) {
    const std::string extension = Extension(relativePath);
    BinaryAssetLoader loader;
    {
        // The loader is copied out and the lock released before it runs. A loader may load other
        // assets, which comes back here on the same thread, and std::mutex must not be locked
        // twice by one thread.
        LoaderTable& table = Loaders();
        std::lock_guard lock(table.mutex);
        if (auto it = table.loaders.find(extension); it != table.loaders.end()) loader = it->second;
    }
    DataErrors errors(AssetPathOf(relativePath));
    if (!loader) {
        errors.Report("$", "no loader is registered for '" + extension + "' files");
        return nullptr;
    }
    BinaryAssetSource source;
    source.assetPath = AssetPathOf(relativePath);
    source.fullPath = Files::Combine(m_Root, relativePath);
    source.guid = entry.guid;
    source.bytes = std::move(bytes);
    source.metaText = ReadFile(relativePath + ".meta").value_or(std::string());
    source.loadAsset = [this](const std::string& guid, int64_t id, std::string& error) {
        return LoadGuid(guid, id, error);
    };
    // The cache cannot stop a cycle here, because the entry is stored only after the loader
    // returns. If A.mesh names B.mesh and B names A, the list is [A, B] when A is asked for again;
    // that inner load is reported and gives null, and B's loader gets the error text.
    if (std::find(m_LoadingBinary.begin(), m_LoadingBinary.end(), relativePath) != m_LoadingBinary.end()) {
        errors.Report("$", "the file names itself, directly or through the assets it names");
        return nullptr;
    }
    m_LoadingBinary.push_back(relativePath);
    BinaryAssetResult result;
    try {
        result = loader(source);
    } catch (...) {
        // Catching the exception lets the pop_back below run; a path left in the list would be
        // refused on each later load.
        result = {};
        result.error = Log::DescribeException(std::current_exception());
    }
    m_LoadingBinary.pop_back();
    if (!result.asset) {
        errors.Report("$", result.error.empty() ? "the loader returned nothing" : result.error);
        return nullptr;
    }
    if (result.asset->Name().empty()) result.asset->SetName(Stem(relativePath));
    entry.main = result.asset;
    for (auto& [id, sub] : result.subAssets)
        if (sub) entry.subAssets.emplace(id, std::move(sub));
    Remember(relativePath, entry);
    return result.asset;
}

// A count of 1 means only the cache holds the object. Freeing an asset can release its hold on
// another, so passes repeat until one frees nothing: if settings S hold template T and T is
// visited first, pass one frees S, pass two frees T, pass three ends it and the result is 2.
size_t AssetStore::UnloadUnused() {
    size_t released = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = m_Cache.begin(); it != m_Cache.end();) {
            const Entry& entry = it->second;
            const bool exempt = HasFlag(entry.main->GetHideFlags(), HideFlags::DontUnloadUnusedAsset);
            // A sub-asset in use keeps the whole entry; otherwise the next load of the file would
            // create a second copy beside the held one.
            const bool used =
                entry.main.use_count() > 1 || std::any_of(entry.subAssets.begin(), entry.subAssets.end(),
                                                          [](const auto& sub) { return sub.second.use_count() > 1; });
            if (exempt || used) {
                ++it;
                continue;
            }
            Entry released_entry = std::move(it->second);
            it = m_Cache.erase(it);
            released_entry = {}; // frees the asset (a template's objects) now
            ++released;
            changed = true;
        }
    }
    return released;
}

// Searches the cache entry by entry, so the cost grows with what is loaded. Assets without a guid
// are skipped, as no reference could name them. The main object is id 0, matching LoadGuid.
std::optional<std::pair<std::string, int64_t>> AssetStore::IdOf(const Object* asset) const {
    if (!asset) return std::nullopt;
    for (const auto& [path, entry] : m_Cache) {
        if (entry.guid.empty()) continue;
        if (entry.main.get() == asset) return std::make_pair(entry.guid, int64_t(0));
        for (const auto& [id, object] : entry.localObjects)
            if (object.Get() == asset) return std::make_pair(entry.guid, id);
        for (const auto& [id, sub] : entry.subAssets)
            if (sub.get() == asset) return std::make_pair(entry.guid, id);
    }
    return std::nullopt;
}

// Accepts "mesh" as well as ".mesh"; the key needs the dot because Extension returns it. A later
// registration for the same extension replaces the earlier one. Engine and text files do not reach
// this table, since LoadContents handles them first.
void AssetStore::RegisterLoader(std::string extension, BinaryAssetLoader loader) {
    if (!extension.empty() && extension[0] != '.') extension.insert(extension.begin(), '.');
    LoaderTable& table = Loaders();
    std::lock_guard lock(table.mutex);
    table.loaders[extension] = std::move(loader);
}

} // namespace Engine
