/*
 * Hands each load to a new request object, which picks the way of loading and starts it, while
 * this component is the shared host whose routines carry the loads. The statics hold that host,
 * the quit flag and the bundle source, and stay in force until ResetStatics clears them. The
 * default source factory is left out of that reset, so a registration made at static
 * initialisation still serves after it.
 */
#include "src/core/resources/ResourceReferenceLoader.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"

namespace PelkCore::Resources {

Engine::Ref<ResourceReferenceLoader> ResourceReferenceLoader::s_Instance;
bool ResourceReferenceLoader::s_IsQuitting = false;
std::shared_ptr<IAssetBundleSource> ResourceReferenceLoader::s_AssetBundleSource;
// Tells "never set" from "set to null": after SetAssetBundleSource(nullptr) the pointer is null
// but this is true, so the default is not installed over the choice.
bool ResourceReferenceLoader::s_AssetBundleSourceSet = false;

ENGINE_STATIC_RESET(ResourceReferenceLoader::ResetStatics);

void ResourceReferenceLoader::ResetStatics() {
    s_Instance = nullptr;
    s_IsQuitting = false;
    s_AssetBundleSource = nullptr;
    s_AssetBundleSourceSet = false;
}

ResourceReferenceLoader* ResourceReferenceLoader::Instance() {
    // The component's own flag is raised only if a loader exists to get the quit callback, so the
    // application is asked as well; otherwise a first load during shutdown would create a new host
    // object.
    if (!s_Instance && !s_IsQuitting && !Engine::Application::IsQuitting()) {
        Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
        object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
        Engine::Object::DontDestroyOnLoad(object);
        s_Instance = object->AddComponent<ResourceReferenceLoader>();
    }
    return s_Instance.Get();
}

std::shared_ptr<ResourceReferenceLoaderRequest> ResourceReferenceLoader::Load(const IResourceReference* reference,
                                                                              const Engine::Type* type) {
    return std::make_shared<ResourceReferenceLoaderRequest>(reference, ResourceAssetType::From(type), false);
}

std::shared_ptr<ResourceReferenceLoaderRequest> ResourceReferenceLoader::LoadAsync(const IResourceReference* reference,
                                                                                   const Engine::Type* type) {
    return std::make_shared<ResourceReferenceLoaderRequest>(reference, ResourceAssetType::From(type), true);
}

void ResourceReferenceLoader::SetAssetBundleSource(std::shared_ptr<IAssetBundleSource> source) {
    s_AssetBundleSource = std::move(source);
    s_AssetBundleSourceSet = true;
}

IAssetBundleSource* ResourceReferenceLoader::AssetBundleSource() {
    // The factory runs at most once between resets, even when it returns null, because
    // SetAssetBundleSource raises the flag. With no factory registered the flag stays down, and
    // the next call looks again.
    if (!s_AssetBundleSourceSet && DefaultAssetBundleSource()) SetAssetBundleSource(DefaultAssetBundleSource()());
    return s_AssetBundleSource.get();
}

ResourceReferenceLoader::AssetBundleSourceFactory& ResourceReferenceLoader::DefaultAssetBundleSource() {
    // A function-local static: registered from another file's static initialiser, whatever the order.
    static AssetBundleSourceFactory factory;
    return factory;
}

// The constant result lets a static variable's initialiser make this call. A source already
// installed is not replaced by a later factory.
bool ResourceReferenceLoader::SetDefaultAssetBundleSource(AssetBundleSourceFactory factory) {
    DefaultAssetBundleSource() = std::move(factory);
    return true;
}

void ResourceReferenceLoader::OnApplicationQuit() {
    s_IsQuitting = true;
}

} // namespace PelkCore::Resources

ENGINE_TYPE(PelkCore::Resources::ResourceReferenceLoader, "PelkCore.Resources.ResourceReferenceLoader") {
    type.Base<Engine::Behaviour>();
}
