#pragma once

#include "engine/core/Asset.h"
#include "engine/data/AssetCast.h"
#include "engine/data/AsyncOperation.h"
#include "engine/data/ResourceRequest.h"
#include "engine/data/ValueSerializer.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

class Object;
class Type;

// The built-in resource folder, <asset root>/Resources/, loaded by name: the path below the folder without
// extension ("SceneMap", "PelkApp/Strings"). An asset of another type than the one asked for reads as none; a
// component type asked of an object template yields the template root's component of that type. Loaded assets
// are shared: the same name gives the same object every time.
class Resources {
public:
    // Any type when `type` is null.
    static std::shared_ptr<Object> Load(std::string_view path, const Type* type = nullptr);
    template <class T> static Asset<T> Load(std::string_view path) {
        return AssetCastTo<T>(LoadMatching(path, &AssetAs<T>));
    }
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const Type* type = nullptr);
    template <class T> static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
        return std::make_shared<ResourceRequest>(std::string(path), &AssetAs<T>,
                                                 ValueSerializer::DescribeType(typeid(T)), true);
    }
    // Frees the loaded assets that no holder keeps (DontUnloadUnusedAsset ones stay), in the routine phase of
    // the next frame, so objects destroyed in this frame no longer count as holders; done then.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    // The files that the path names, in order of extension.
    static std::vector<std::string> Candidates(std::string_view path);
    static std::shared_ptr<Object> LoadMatching(std::string_view path, const ResourceRequest::Filter& filter);
    static ResourceRequest::Filter FilterFor(const Type* type);
};

} // namespace Engine
