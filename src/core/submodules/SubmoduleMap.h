#pragma once

#include "src/core/submodules/SubmoduleMapElement.h"
#include "src/core/submodules/SubmoduleMapMode.h"

#include "engine/core/Asset.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/Type.h"
#include "engine/data/TypeDeclaration.h"

#include <string>
#include <string_view>
#include <vector>

namespace PelkCore::Submodules {

// The framework's submodules and the contents, each with its folder and marker type, read from the built-in
// resource "SubmoduleMap" that the build writes from the marker assets under assets/. Types are the registered
// types; a type the map lacks gives empty answers, no error.
class SubmoduleMap : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(SubmoduleMap);

public:
    static constexpr const char* ResourceName = "SubmoduleMap";

    // Loaded from the built-in resource folder on every call; InvalidOperationException "SubmoduleMap not found."
    // when there is none.
    static Engine::Asset<SubmoduleMap> Instance();
    static SubmoduleMapMode Mode() { return SubmoduleMapMode::Player; }
    // The app has no editor form: always InvalidOperationException.
    static void SetMode(SubmoduleMapMode mode);

    // Each element's marker type in element order; null where the name does not resolve.
    static std::vector<const Engine::Type*> SubmoduleTypes();
    static bool Contains(const Engine::Type* type);
    static std::string GetSubmoduleName(const Engine::Type* type);
    static std::string GetSubmodulePath(const Engine::Type* type);
    // The submodule's folder on disk; empty when the map lacks the type.
    static std::string GetAbsoluteSubmodulePath(const Engine::Type* type);
    // The marker type of the first element (in map order, not the longest match) whose folder holds the path;
    // a folder matches only whole: "Assets/X" holds "Assets/X/a" but not "Assets/XY/a".
    static const Engine::Type* GetSubmoduleType(std::string_view path);

    template <class T> static bool Contains() { return Contains(Engine::Type::Of<T>()); }
    template <class T> static std::string GetSubmoduleName() { return GetSubmoduleName(Engine::Type::Of<T>()); }
    template <class T> static std::string GetSubmodulePath() { return GetSubmodulePath(Engine::Type::Of<T>()); }
    template <class T> static std::string GetAbsoluteSubmodulePath() {
        return GetAbsoluteSubmodulePath(Engine::Type::Of<T>());
    }

    const std::vector<SubmoduleMapElement>& Elements() const { return m_Elements; }
    void SetElements(std::vector<SubmoduleMapElement> elements) { m_Elements = std::move(elements); }

    // Whether the folder holds the path, at a folder boundary.
    static bool IsInFolder(std::string_view path, std::string_view folder);

private:
    std::vector<SubmoduleMapElement> m_Elements;
};

} // namespace PelkCore::Submodules
