#pragma once

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"
#include "src/core/resources/IResourceReference.h"
#include "src/core/resources/ResourceReference.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Type;
}

namespace PelkLocalization {

class Language;
class Locale;

// An asset link that stands for one asset per language: for each language identifier, the guid of that
// language's asset. As a resource reference its guid follows the current locale.
class LocalizedResourceReferenceBase : public Engine::SettingsAsset, public PelkCore::Resources::IResourceReference {
    ENGINE_TYPE_ACCESS(LocalizedResourceReferenceBase);

public:
    struct Info {
        std::string Identifier;
        std::string Guid;
        // Made for this guid on first request, then kept.
        std::shared_ptr<PelkCore::Resources::ResourceReference> ResourceReference;

        Info() = default;
        Info(std::string identifier, std::string guid) : Identifier(std::move(identifier)), Guid(std::move(guid)) {}
        bool IsValid() const { return !Identifier.empty() && !Guid.empty(); }
    };

    std::vector<std::string> Guids() const { return m_Guids; }
    std::vector<std::string> Identifiers() const { return m_Identifiers; }
    // The entries as code sets them (as a file would), then OnAfterDeserialize.
    void SetEntries(std::vector<std::string> identifiers, std::vector<std::string> guids);

    Info GetInfo(const std::string& identifier) const;
    Info GetInfo(const Language& language) const;
    // The first preferred language with a valid entry; an entry without a guid when there is none.
    Info GetInfo(const Locale& locale) const;
    std::shared_ptr<PelkCore::Resources::ResourceReference> GetResourceReference(const std::string& identifier);
    std::shared_ptr<PelkCore::Resources::ResourceReference> GetResourceReference(const Language& language);
    std::shared_ptr<PelkCore::Resources::ResourceReference> GetResourceReference(const Locale& locale);

    // For the current locale.
    std::string Guid() const override;
    std::string AssetBundleName() const override;
    std::string AssetPath() const override;
    std::string ResourcePath() const override;

    void OnBeforeSerialize() {}
    void OnAfterDeserialize();
    // An authoring reset: one empty entry for each default language.
    void Reset();
    // The type of asset each language's guid names.
    virtual const Engine::Type* GetResourceType() const;

protected:
    void OnAfterLoad() override { OnAfterDeserialize(); }
    std::shared_ptr<PelkCore::Resources::ResourceReference> ReferenceFor(Info info);

    std::map<std::string, Info> m_Dictionary;
    std::vector<std::string> m_Guids;
    std::vector<std::string> m_Identifiers;
};

} // namespace PelkLocalization
