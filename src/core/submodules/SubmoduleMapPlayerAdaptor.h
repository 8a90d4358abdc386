#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Type;
}

namespace PelkCore::Submodules {

// The submodule map's answers in the app: lookups on the map asset.
class SubmoduleMapPlayerAdaptor {
public:
    static std::vector<const Engine::Type*> SubmoduleTypes();
    static bool Contains(const Engine::Type* type);
    static std::string GetSubmoduleName(const Engine::Type* type);
    static std::string GetSubmodulePath(const Engine::Type* type);
    static std::string GetAbsoluteSubmodulePath(const Engine::Type* type);
    static const Engine::Type* GetSubmoduleType(std::string_view path);
};

} // namespace PelkCore::Submodules
