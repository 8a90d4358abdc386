/*
 * Answers questions about submodules by walking the elements of the shared map asset from the
 * front on each call; nothing is cached here. Lookups by type go through FindElement, which
 * compares full type names, while the lookup by path tests each element's folder. A miss gives
 * false, an empty string or null.
 */
#include "src/core/submodules/SubmoduleMapPlayerAdaptor.h"

#include "src/core/submodules/SubmoduleMap.h"

#include "engine/data/AssetDatabase.h"

#include <optional>

namespace PelkCore::Submodules {

namespace {

// Returns a copy of the element, so the result does not depend on the map handle held here.
std::optional<SubmoduleMapElement> FindElement(const Engine::Type* type) {
    Engine::Asset<SubmoduleMap> map = SubmoduleMap::Instance();
    if (!type) return std::nullopt;
    for (const SubmoduleMapElement& element : map->Elements())
        if (element.m_SubmoduleType == type->FullName()) return element;
    return std::nullopt;
}

} // namespace

std::vector<const Engine::Type*> SubmoduleMapPlayerAdaptor::SubmoduleTypes() {
    std::vector<const Engine::Type*> types;
    // The result keeps the map's order and length, with whatever Find gives for each name.
    for (const SubmoduleMapElement& element : SubmoduleMap::Instance()->Elements())
        types.push_back(Engine::Type::Find(element.m_SubmoduleType));
    return types;
}

bool SubmoduleMapPlayerAdaptor::Contains(const Engine::Type* type) {
    return FindElement(type).has_value();
}

std::string SubmoduleMapPlayerAdaptor::GetSubmoduleName(const Engine::Type* type) {
    const std::optional<SubmoduleMapElement> element = FindElement(type);
    return element ? element->m_SubmoduleName : std::string();
}

std::string SubmoduleMapPlayerAdaptor::GetSubmodulePath(const Engine::Type* type) {
    const std::optional<SubmoduleMapElement> element = FindElement(type);
    return element ? element->m_SubmodulePath : std::string();
}

// Asset paths read "Assets/..." while the folder on disk is the asset root, so the path is resolved through it.
std::string SubmoduleMapPlayerAdaptor::GetAbsoluteSubmodulePath(const Engine::Type* type) {
    const std::string path = GetSubmodulePath(type);
    return path.empty() ? std::string() : Engine::AssetDatabase::FullPath(path);
}

const Engine::Type* SubmoduleMapPlayerAdaptor::GetSubmoduleType(std::string_view path) {
    for (const SubmoduleMapElement& element : SubmoduleMap::Instance()->Elements()) {
        // The first matching folder ends the search, so where folders nest, the map's order
        // decides.
        if (!SubmoduleMap::IsInFolder(path, element.m_SubmodulePath)) continue;
        // A matching element without a type name answers null at once; later elements are not
        // tried.
        return element.m_SubmoduleType.empty() ? nullptr : Engine::Type::Find(element.m_SubmoduleType);
    }
    return nullptr;
}

} // namespace PelkCore::Submodules
