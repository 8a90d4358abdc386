/*
 * Turns the built-in JSON record into a table of bundles keyed by name, and picks from it the
 * adaptor that obtains a bundle. Instance loads the table once and shares it until the static
 * reset; both record constructors pass their entries through Add, which guards the names. Lookups
 * go through GetAssetBundleMetadata, and CreateAdaptor first asks for the type, then builds the
 * matching adaptor. ToJson writes the same shape that the JSON constructor reads.
 */
#include "src/core/assetbundles/AssetBundleMap.h"

#include "src/core/assetbundles/AssetBundleAdaptorTypeExtensions.h"
#include "src/core/assetbundles/HostedAssetBundleAdaptor.h"
#include "src/core/assetbundles/LowDiskSpaceAssetBundleAdaptor.h"
#include "src/core/assetbundles/OnDemandResourcesAdaptor.h"
#include "src/core/assetbundles/StreamingAssetsAdaptor.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleNames.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"

namespace PelkCore::AssetBundles {

std::unique_ptr<AssetBundleMap> AssetBundleMap::s_Instance;

ENGINE_STATIC_RESET(AssetBundleMap::ResetStatics);

// References and metadata pointers taken from the old instance dangle after this.
void AssetBundleMap::ResetStatics() {
    s_Instance.reset();
}

AssetBundleMap& AssetBundleMap::Instance() {
    // A failed load is kept as well: the empty map stays until the reset, with no second try.
    if (!s_Instance) s_Instance = std::make_unique<AssetBundleMap>(LoadFromResourcesOrDefault());
    return *s_Instance;
}

AssetBundleMap AssetBundleMap::LoadFromResourcesOrDefault() {
    if (Engine::Asset<Engine::TextAsset> text = Engine::Resources::Load<Engine::TextAsset>(ResourceName)) {
        try {
            // One bad entry makes the constructor throw, so a half-filled map is never returned.
            return AssetBundleMap(nlohmann::json::parse(text->Text()));
        } catch (const std::exception& exception) {
            Engine::Log::ErrorFormat("[AssetBundleMap] Could not parse file {0} from resources. ({1})", ResourceName,
                                     exception.what());
        }
    }
    // Reached for a missing resource and also after a logged parse error.
    Engine::Log::Warning("[AssetBundleMap] Could not load map. Using default empty map.");
    return {};
}

AssetBundleMap::AssetBundleMap(const nlohmann::json& record) {
    // The list must be an array: looping over a JSON number would visit the number itself as one
    // entry.
    auto list = record.is_object() ? record.find("assetBundles") : record.end();
    if (!record.is_object() || list == record.end() || !list->is_array())
        throw Engine::ArgumentException("the map has no \"assetBundles\" list", "assetBundles");
    for (const nlohmann::json& entry : *list)
        Add(AssetBundleMetadata(entry));
}

AssetBundleMap::AssetBundleMap(const std::vector<AssetBundleMetadata>& bundles) {
    for (const AssetBundleMetadata& metadata : bundles)
        Add(metadata);
}

void AssetBundleMap::Add(AssetBundleMetadata metadata) {
    // The name becomes a file and folder name in the package and the download cache.
    if (!Engine::BundleNames::IsSafeName(metadata.Name()))
        throw Engine::ArgumentException(Engine::Format("\"{0}\" is not a bundle name", metadata.Name()), "name");
    // Copied first because the metadata is moved into the map, and the error text below still
    // needs the name.
    const std::string name = metadata.Name();
    // emplace leaves an existing entry as it is and reports false, so a repeated name is an error
    // and not an overwrite.
    if (!m_Bundles.emplace(name, std::move(metadata)).second)
        throw Engine::ArgumentException(Engine::Format("the bundle \"{0}\" is listed twice", name), "name");
}

AssetBundleAdaptorType AssetBundleMap::GetAdaptorType(const std::string& name) const {
    if (const AssetBundleMetadata* metadata = GetAssetBundleMetadata(name)) return metadata->AdaptorType();
    Engine::Log::WarningFormat("[AssetBundleMap] No information found for asset bundle {0}.", name);
    return AssetBundleAdaptorType::Unknown;
}

const AssetBundleMetadata* AssetBundleMap::GetAssetBundleMetadata(const std::string& name) const {
    auto it = m_Bundles.find(name);
    // The pointer goes into the map's own node, so it stays valid while this map keeps the entry,
    // even as others are added.
    return it == m_Bundles.end() ? nullptr : &it->second;
}

Engine::Hash128 AssetBundleMap::GetAssetBundleHash(const std::string& name) const {
    const AssetBundleMetadata* metadata = GetAssetBundleMetadata(name);
    return metadata ? metadata->Hash() : Engine::Hash128();
}

std::shared_ptr<IAssetBundleAdaptor>
AssetBundleMap::CreateAdaptor(const std::string& name, bool downloadOnly,
                              std::function<std::string(const std::string& assetBundleName)> getAssetTagFunc) const {
    // A missing name comes back as Unknown, so it ends in the null return at the bottom.
    const AssetBundleAdaptorType type = GetAdaptorType(name);
    Engine::Log::InfoFormat("[PelkCore.AssetBundles] Creating an adaptor type [{0}] for asset bundle: {1}",
                            AssetBundleAdaptorTypeExtensions::Name(type), name);
    switch (type) {
        case AssetBundleAdaptorType::StreamingAssets:
            return StreamingAssetsAdaptor::Create(name, {Engine::AssetBundle::PackagedFolder()}, downloadOnly);
        case AssetBundleAdaptorType::OnDemandResources:
            return std::make_shared<LowDiskSpaceAssetBundleAdaptor>(
                OnDemandResourcesAdaptor::Create(name, downloadOnly, std::move(getAssetTagFunc)));
        case AssetBundleAdaptorType::HostedAssetBundle:
            // The hosted adaptor needs the whole entry (hash, CRC and path), so it is looked up
            // here.
            if (const AssetBundleMetadata* metadata = GetAssetBundleMetadata(name))
                return std::make_shared<LowDiskSpaceAssetBundleAdaptor>(
                    HostedAssetBundleAdaptor::Create(*metadata, downloadOnly));
            return nullptr;
        case AssetBundleAdaptorType::PlayAssetDelivery:
            Engine::Log::Error("[AssetBundleMap] Could not create PlayAssetDelivery adaptor, platform not supported or "
                               "PELK_ANDROID_USE_PLAY_ASSET_DELIVERY needs to be set");
            return nullptr;
        case AssetBundleAdaptorType::Unknown:
            break;
    }
    return nullptr;
}

nlohmann::ordered_json AssetBundleMap::ToJson() const {
    nlohmann::ordered_json record;
    // Set up front so that an empty map still writes an empty list; without the key the JSON
    // constructor would refuse the text.
    record["assetBundles"] = nlohmann::ordered_json::array();
    for (const auto& [name, metadata] : m_Bundles)
        record["assetBundles"].push_back(metadata.ToJson());
    return record;
}

std::string AssetBundleMap::ToJsonString(bool prettyPrint) const {
    // In nlohmann's dump, -1 gives one compact line and 4 gives indented lines.
    return ToJson().dump(prettyPrint ? 4 : -1);
}

} // namespace PelkCore::AssetBundles
