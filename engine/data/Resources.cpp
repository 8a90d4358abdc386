/*
 * Finds assets under the Resources folder by a path without extension, on disk and in mounted
 * folders, and loads the first one that fits the wanted type. Load and ResourceRequest share one
 * route: Candidates lists the files, LoadMatching loads them in order, and the filter accepts or
 * refuses each result. An asynchronous request with candidates runs that route later, as a load
 * step of the runtime.
 */
#include "engine/data/Resources.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Type.h"

#include <algorithm>
#include <filesystem>

namespace Engine {

namespace fs = std::filesystem;

// For "ui/icon" this searches Resources/ui for files whose stem is icon and gives, say,
// "Resources/ui/icon.png". Because stems are compared, asking for "ui/icon.png" does not match
// that file.
std::vector<std::string> Resources::Candidates(std::string_view path) {
    std::vector<std::string> found;
    if (path.empty()) return found;
    const fs::path name(std::string("Resources/") + std::string(path));
    const fs::path folder = fs::path(AssetStore::Get().Root()) / name.parent_path();
    std::error_code code;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        const fs::path& file = it->path();
        if (file.extension() == ".meta" || file.stem() != name.filename() || !it->is_regular_file(code)) continue;
        found.push_back((name.parent_path() / file.filename()).generic_string());
    }
    for (const std::string& file : AssetStore::Get().MountedFilesIn(name.parent_path().generic_string())) {
        const fs::path mounted(file);
        if (mounted.extension() != ".meta" && mounted.stem() == name.filename() &&
            std::find(found.begin(), found.end(), file) == found.end())
            found.push_back(file);
    }
    // Directory order is unspecified, so sorting is what keeps LoadMatching's first match stable:
    // icon.json is tried before icon.png.
    std::sort(found.begin(), found.end());
    return found;
}

std::shared_ptr<Object> Resources::LoadMatching(std::string_view path, const ResourceRequest::Filter& filter) {
    for (const std::string& candidate : Candidates(path))
        if (std::shared_ptr<Object> asset = filter(AssetStore::Get().Load(candidate))) return asset;
    return nullptr;
}

ResourceRequest::Filter Resources::FilterFor(const Type* type) {
    return [type](const std::shared_ptr<Object>& asset) -> std::shared_ptr<Object> {
        if (!asset || !type || type->Cast(asset.get())) return asset;
        // A game object also fits through one of its components. The returned pointer aims at the
        // component but shares ownership of the root, so holding it keeps the whole object alive.
        if (auto* root = dynamic_cast<GameObject*>(asset.get()))
            for (const auto& component : root->Components())
                if (type->Cast(component.get())) return std::shared_ptr<Object>(asset, component.get());
        return nullptr;
    };
}

std::shared_ptr<Object> Resources::Load(std::string_view path, const Type* type) {
    return LoadMatching(path, FilterFor(type));
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, const Type* type) {
    return std::make_shared<ResourceRequest>(std::string(path), FilterFor(type), type ? type->FullName() : "any", true);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto operation = std::make_shared<AsyncOperation>();
    Runtime::Current().AddLoadStep([operation] {
        AssetStore::Get().UnloadUnused();
        operation->Complete();
        return true;
    });
    return operation;
}

ResourceRequest::ResourceRequest(std::string path, Filter filter, std::string typeName, bool async)
    : m_Path(std::move(path)), m_Filter(std::move(filter)), m_TypeName(std::move(typeName)) {
    // With no candidate there is nothing to wait for, so even an asynchronous request completes at
    // once, with the error.
    if (!async || Resources::Candidates(m_Path).empty()) {
        Finish();
        return;
    }
    // A request dropped before then is simply not finished.
    Runtime::Current().AddLoadStep([this, alive = std::weak_ptr<int>(m_Alive)] {
        // Destroying the request releases m_Alive, so the lock fails and the captured this is not
        // touched.
        if (alive.lock()) Finish();
        return true;
    });
}

void ResourceRequest::Finish() {
    m_Asset = Resources::LoadMatching(m_Path, m_Filter);
    Complete(m_Asset ? std::string() : "Could not load resource: path = " + m_Path + ", type = " + m_TypeName);
}

} // namespace Engine
