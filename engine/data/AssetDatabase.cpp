/*
 * Static front that forwards asset lookups and loading to AssetStore and holds no state of its
 * own. Its main work is translating paths: Relative strips the Assets/ prefix on the way in, and
 * GuidToAssetPath adds it on the way out.
 */
#include "engine/data/AssetDatabase.h"

#include "engine/data/AssetStore.h"

namespace Engine {

namespace {
// "Assets/a/b.x" -> "a/b.x"; a path without the prefix is taken as relative to the root already.
std::string Relative(std::string_view assetPath) {
    constexpr std::string_view prefix = "Assets/";
    // substr shortens its range to the text, so a path shorter than the prefix simply fails the
    // comparison.
    if (assetPath.substr(0, prefix.size()) == prefix) assetPath.remove_prefix(prefix.size());
    return std::string(assetPath);
}
} // namespace

std::string AssetDatabase::Root() {
    return AssetStore::Get().Root();
}

void AssetDatabase::SetRoot(std::string root) {
    AssetStore::Get().SetRoot(std::move(root));
}

std::string AssetDatabase::GuidToAssetPath(std::string_view guid) {
    const std::string relative = AssetStore::Get().PathOfGuid(guid);
    // An empty path stays empty, so callers can test for it instead of receiving a bare "Assets/".
    return relative.empty() ? std::string() : "Assets/" + relative;
}

std::string AssetDatabase::AssetPathToGuid(std::string_view assetPath) {
    return AssetStore::Get().GuidOfPath(Relative(assetPath));
}

std::string AssetDatabase::FullPath(std::string_view assetPath) {
    return Root() + "/" + Relative(assetPath);
}

std::shared_ptr<Object> AssetDatabase::LoadAsset(std::string_view guid, int64_t localId) {
    // LoadGuid requires this argument; its text is not passed on to the caller.
    std::string error;
    return AssetStore::Get().LoadGuid(guid, localId, error);
}

std::shared_ptr<Object> AssetDatabase::LoadAssetAtPath(std::string_view assetPath) {
    return AssetStore::Get().Load(Relative(assetPath));
}

std::optional<std::pair<std::string, int64_t>> AssetDatabase::IdOf(const Object* asset) {
    return AssetStore::Get().IdOf(asset);
}

size_t AssetDatabase::LoadedCount() {
    return AssetStore::Get().LoadedCount();
}

void AssetDatabase::RegisterLoader(std::string extension, BinaryAssetLoader loader) {
    // A static call, so registering does not go through Get().
    AssetStore::RegisterLoader(std::move(extension), std::move(loader));
}

std::shared_ptr<Object> AssetDatabase::LoadFromText(std::string_view assetPath, const std::string& text) {
    return AssetStore::Get().LoadUncached(Relative(assetPath), text);
}

} // namespace Engine
