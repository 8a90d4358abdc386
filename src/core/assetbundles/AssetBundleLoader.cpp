/*
 * Keeps one hidden behaviour alive as a host for routines, made on first request and found again
 * through a static reference. Quitting blocks making another, and the static reset clears both the
 * reference and the quitting flag. LoadAsync does not touch the instance here; it wraps a bundle
 * name in a request.
 */
#include "src/core/assetbundles/AssetBundleLoader.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"

namespace PelkCore::AssetBundles {

Engine::Ref<AssetBundleLoader> AssetBundleLoader::s_Instance;
bool AssetBundleLoader::s_IsQuitting = false;

ENGINE_STATIC_RESET(AssetBundleLoader::ResetStatics);

void AssetBundleLoader::ResetStatics() {
    s_Instance = nullptr;
    s_IsQuitting = false;
}

AssetBundleLoader* AssetBundleLoader::Instance() {
    // Quitting blocks only the making: a live instance is still returned, and callers get null
    // when there is none.
    if (!s_Instance && !s_IsQuitting && !Engine::Application::IsQuitting()) {
        Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
        object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
        Engine::Object::DontDestroyOnLoad(object);
        s_Instance = object->AddComponent<AssetBundleLoader>();
    }
    return s_Instance.Get();
}

std::shared_ptr<AssetBundleLoaderRequest> AssetBundleLoader::LoadAsync(const std::string& assetBundleName) {
    return std::make_shared<AssetBundleLoaderRequest>(assetBundleName);
}

void AssetBundleLoader::OnApplicationQuit() {
    s_IsQuitting = true;
}

} // namespace PelkCore::AssetBundles

ENGINE_TYPE(PelkCore::AssetBundles::AssetBundleLoader, "PelkCore.AssetBundles.AssetBundleLoader") {
    type.Base<Engine::Behaviour>();
}
