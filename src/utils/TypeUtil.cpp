#include "src/utils/TypeUtil.h"

#include "engine/data/Type.h"

#include <unordered_map>

namespace PelkUtils {

namespace {
// Types live for the process (the registry is closed), so the cache never needs a reset.
std::unordered_map<std::string, const Engine::Type*> g_Lookup;
} // namespace

const Engine::Type* TypeUtil::GetType(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = g_Lookup.find(name); it != g_Lookup.end()) return it->second;
    const Engine::Type* found = Engine::Type::Find(name);
    if (!found)
        for (const Engine::Type* type : Engine::Type::All())
            if (type->Name() == name) {
                found = type;
                break;
            }
    g_Lookup.emplace(name, found);
    return found;
}

} // namespace PelkUtils
