/*
 * Maps language identifiers to asset guids and finds the entry for a language or a locale. The
 * parallel lists m_Identifiers and m_Guids are the stored form; OnAfterDeserialize pairs them into
 * m_Dictionary, which the lookups read, so a change to the lists needs that call to take effect.
 * ReferenceFor adds a ResourceReference to a found entry and keeps it there. The guid and path
 * getters look up Locale::Current() on each call.
 */
#include "src/localization/LocalizedResourceReferenceBase.h"

#include "engine/core/Object.h"
#include "engine/data/Reflect.h"
#include "engine/data/Type.h"
#include "engine/data/TypeRegistry.h"
#include "src/core/resources/ResourceMap.h"
#include "src/localization/Language.h"
#include "src/localization/Locale.h"

// m_Dictionary is not a registered field, because it is rebuilt from the two lists after loading.
ENGINE_TYPE(PelkLocalization::LocalizedResourceReferenceBase, "PelkLocalization.LocalizedResourceReferenceBase") {
    type.Base<Engine::SettingsAsset>()
        .Abstract()
        .Field("m_Guids", &Self::m_Guids)
        .Field("m_Identifiers", &Self::m_Identifiers);
}

namespace PelkLocalization {

using PelkCore::Resources::ResourceMap;

void LocalizedResourceReferenceBase::SetEntries(std::vector<std::string> identifiers, std::vector<std::string> guids) {
    m_Identifiers = std::move(identifiers);
    m_Guids = std::move(guids);
    OnAfterDeserialize();
}

void LocalizedResourceReferenceBase::OnAfterDeserialize() {
    // This also drops the ResourceReferences made so far, so none of them outlives a change of its
    // guid in the dictionary.
    m_Dictionary.clear();
    // Pairs stop at the shorter list: three identifiers and two guids give two entries. For a
    // repeated identifier the last guid wins.
    const size_t count = std::min(m_Guids.size(), m_Identifiers.size());
    for (size_t i = 0; i < count; ++i)
        m_Dictionary[m_Identifiers[i]] = Info(m_Identifiers[i], m_Guids[i]);
}

void LocalizedResourceReferenceBase::Reset() {
    m_Dictionary.clear();
    m_Identifiers.clear();
    m_Guids.clear();
    for (const Language& language : Language::DefaultLanguages()) {
        // An entry with an empty guid is not valid, so locale lookups pass over it until a guid is
        // set. The lists are filled in the same step to stay parallel.
        m_Dictionary[language.Identifier()] = Info(language.Identifier(), "");
        m_Identifiers.push_back(language.Identifier());
        m_Guids.emplace_back();
    }
}

LocalizedResourceReferenceBase::Info LocalizedResourceReferenceBase::GetInfo(const std::string& identifier) const {
    if (identifier.empty()) return {};
    auto it = m_Dictionary.find(identifier);
    return it == m_Dictionary.end() ? Info() : it->second;
}

LocalizedResourceReferenceBase::Info LocalizedResourceReferenceBase::GetInfo(const Language& language) const {
    return GetInfo(language.Identifier());
}

LocalizedResourceReferenceBase::Info LocalizedResourceReferenceBase::GetInfo(const Locale& locale) const {
    for (const Language& language : locale.PreferredLanguages()) {
        Info info = GetInfo(language);
        // An entry without a guid does not end the search: with the languages fr-CA, fr, en and
        // guids only for fr and en, the fr entry is returned.
        if (info.IsValid()) return info;
    }
    return {};
}

std::shared_ptr<PelkCore::Resources::ResourceReference> LocalizedResourceReferenceBase::ReferenceFor(Info info) {
    if (!info.IsValid()) return nullptr;
    if (!info.ResourceReference) {
        info.ResourceReference = std::make_shared<PelkCore::Resources::ResourceReference>();
        info.ResourceReference->SetGuid(info.Guid);
        // GetInfo hands out copies, so the entry has to be written back; otherwise each request
        // would make a new ResourceReference.
        m_Dictionary[info.Identifier] = info;
    }
    return info.ResourceReference;
}

std::shared_ptr<PelkCore::Resources::ResourceReference>
LocalizedResourceReferenceBase::GetResourceReference(const std::string& identifier) {
    return ReferenceFor(GetInfo(identifier));
}
std::shared_ptr<PelkCore::Resources::ResourceReference>
LocalizedResourceReferenceBase::GetResourceReference(const Language& language) {
    return ReferenceFor(GetInfo(language));
}
std::shared_ptr<PelkCore::Resources::ResourceReference>
LocalizedResourceReferenceBase::GetResourceReference(const Locale& locale) {
    return ReferenceFor(GetInfo(locale));
}

// Empty when none of the current locale's preferred languages has a valid entry; the three getters
// below then pass that empty guid to ResourceMap.
std::string LocalizedResourceReferenceBase::Guid() const {
    return GetInfo(Locale::Current()).Guid;
}
std::string LocalizedResourceReferenceBase::AssetBundleName() const {
    return ResourceMap::GetAssetBundleName(Guid());
}
std::string LocalizedResourceReferenceBase::AssetPath() const {
    return ResourceMap::GetAssetPath(Guid());
}
std::string LocalizedResourceReferenceBase::ResourcePath() const {
    return ResourceMap::GetResourcePath(Guid());
}

const Engine::Type* LocalizedResourceReferenceBase::GetResourceType() const {
    return Engine::Type::Of<Engine::Object>();
}

} // namespace PelkLocalization
