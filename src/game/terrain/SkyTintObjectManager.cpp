/*
 * Keeps a list of tintable objects and, when the sky controller calls ApplyTint, folds the tinters
 * into one colour and sends it to each of them. Objects find the manager through a current
 * reference set in Awake, so it has to be awake before they register. The list holds plain
 * pointers and owns nothing, so an object must unregister before it is destroyed.
 */
#include "src/game/terrain/SkyTintObjectManager.h"

#include "src/game/terrain/ISkyTintableObject.h"
#include "src/game/terrain/ISkyTinter.h"

#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Terrain::SkyTintObjectManager, "Aerivo.Terrain.SkyTintObjectManager") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Terrain {

namespace {
Engine::Ref<SkyTintObjectManager>& CurrentRef() {
    static Engine::Ref<SkyTintObjectManager> current;
    return current;
}
} // namespace

SkyTintObjectManager* SkyTintObjectManager::Current() {
    return CurrentRef().Get();
}

void SkyTintObjectManager::Awake() {
    CurrentRef() = this;
}

void SkyTintObjectManager::RegisterSkyTintableObject(ISkyTintableObject* object) {
    // A second entry would tint the object twice a frame, and one unregister call would leave the
    // other entry behind.
    if (std::find(m_SkyTintableObjects.begin(), m_SkyTintableObjects.end(), object) == m_SkyTintableObjects.end())
        m_SkyTintableObjects.push_back(object);
}

void SkyTintObjectManager::UnregisterSkyTintableObject(ISkyTintableObject* object) {
    auto found = std::find(m_SkyTintableObjects.begin(), m_SkyTintableObjects.end(), object);
    if (found != m_SkyTintableObjects.end()) m_SkyTintableObjects.erase(found);
}

void SkyTintObjectManager::ApplyTint(Engine::Vector3 position, const std::vector<ISkyTinter*>& tinters) {
    // White is the neutral start: if no tinter changes it, the objects receive plain white.
    Engine::Color tint(1.0f, 1.0f, 1.0f, 1.0f);
    for (ISkyTinter* tinter : tinters)
        tint = tinter->ApplyObjectTint(position, tint);
    // A copy: an object may leave the list while it is tinted.
    const std::vector<ISkyTintableObject*> objects = m_SkyTintableObjects;
    for (ISkyTintableObject* object : objects)
        object->ApplyTint(tint);
}

} // namespace Aerivo::Terrain
