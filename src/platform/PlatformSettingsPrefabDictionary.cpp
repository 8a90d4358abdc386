/*
 * Stores settings templates in two lists paired by index, so m_Keys[i] belongs to m_Values[i].
 * Both methods scan the keys from the front and stop at the first match, so a later duplicate key
 * is never reached.
 */
#include "src/platform/PlatformSettingsPrefabDictionary.h"

#include "engine/core/Exceptions.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlatform::PlatformSettingsPrefabDictionary,
            "PelkPlatform.PlatformSettingsMultiplexer.PlatformSettingsPrefabDictionary") {
    type.Field("m_Keys", &Self::m_Keys).Field("m_Values", &Self::m_Values);
}

namespace PelkPlatform {

Engine::Asset<PlatformSettingsPrefab> PlatformSettingsPrefabDictionary::GetValue(const PlatformVariant* variant) {
    Init();
    if (!variant) return nullptr;
    for (size_t i = 0; i < m_Keys.size(); ++i) {
        // Compares addresses, so two variants with equal contents are still different keys.
        if (m_Keys[i].get() != variant) continue;
        // Stored data whose lists are not parallel: the lookup fails as an index past the values.
        if (i >= m_Values.size())
            throw Engine::ArgumentOutOfRangeException(
                "Index was out of range. Must be non-negative and less than the size of the collection.", "index");
        return m_Values[i];
    }
    return nullptr;
}

void PlatformSettingsPrefabDictionary::SetValue(const Engine::Asset<PlatformVariant>& variant,
                                                Engine::Asset<PlatformSettingsPrefab> prefab) {
    Init();
    if (!variant) return;
    for (size_t i = 0; i < m_Keys.size(); ++i) {
        if (m_Keys[i] != variant) continue;
        if (i < m_Values.size())
            m_Values[i] = std::move(prefab);
        else {
            // The values end before this key. With three keys, one value and a match at index 2,
            // resize adds one empty slot and push_back then lands on index 2.
            m_Values.resize(i);
            m_Values.push_back(std::move(prefab));
        }
        return;
    }
    m_Keys.push_back(variant);
    m_Values.push_back(std::move(prefab));
}

} // namespace PelkPlatform
