/*
 * Each frame turns the camera's height into a position on the altitude gradient, passes that
 * colour through the registered tinters and writes the result as the camera background. The same
 * position and tinter list then go to the tint object manager, so the props are tinted after the
 * sky. Tinters reach the controller through a current reference that is set on enable, so it has
 * to be enabled before they register.
 */
#include "src/game/terrain/SkyController.h"

#include "src/game/terrain/ISkyTinter.h"
#include "src/game/terrain/SkyTintObjectManager.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Terrain::SkyController, "Aerivo.Terrain.SkyController") {
    type.Base<Engine::Behaviour>().Field("m_AltitudeGradient", &Self::m_AltitudeGradient).Method("Reset", &Self::Reset);
}

namespace Aerivo::Terrain {

namespace {
Engine::Ref<SkyController>& CurrentRef() {
    static Engine::Ref<SkyController> current;
    return current;
}
} // namespace

SkyController* SkyController::Current() {
    return CurrentRef().Get();
}

void SkyController::OnEnable() {
    CurrentRef() = this;
}

void SkyController::OnDisable() {
    // Clears the reference only if it is still this one: a controller enabled later has replaced
    // it and must stay current.
    if (CurrentRef().Get() == this) CurrentRef() = nullptr;
}

void SkyController::Reset() {
    m_AltitudeGradient.SetKeys(
        {{Engine::Color(0.55f, 0.8f, 1.0f, 1.0f), 0.0f}, {Engine::Color(0.02f, 0.03f, 0.12f, 1.0f), 1.0f}},
        {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

Engine::Camera* SkyController::Camera() {
    if (!m_Camera) m_Camera = GetComponent<Engine::Camera>();
    return m_Camera.Get();
}

Engine::Transform* SkyController::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

WorldController* SkyController::World() {
    return WorldController::Current();
}

float SkyController::GroundLevel() {
    WorldController* world = World();
    return world ? world->GroundLevel() : 0.0f;
}

float SkyController::MaxAltitude() {
    WorldController* world = World();
    return world ? world->MaxAltitude() : 100.0f;
}

float SkyController::Altitude() {
    const float altitude = Transform()->Position().y - GroundLevel();
    // With a maximum of 100, a height of 250 gives 100 and a camera below the ground gives 0.
    return std::max(0.0f, std::min(altitude, MaxAltitude()));
}

void SkyController::RegisterSkyTinter(ISkyTinter* tinter) {
    m_SkyTinters.push_back(tinter);
}

void SkyController::UnregisterSkyTinter(ISkyTinter* tinter) {
    // Removes one match and keeps the order of the rest; a tinter registered twice needs two
    // calls, and an unknown one is ignored.
    auto found = std::find(m_SkyTinters.begin(), m_SkyTinters.end(), tinter);
    if (found != m_SkyTinters.end()) m_SkyTinters.erase(found);
}

void SkyController::Update() {
    Engine::Camera* camera = Camera();
    // Without a world the background keeps its last colour, although the altitude methods have
    // fallback values.
    if (!camera || !World()) return;
    const float t = Engine::Mathf::InverseLerp(0.0f, MaxAltitude(), Altitude());
    Engine::Color colour = m_AltitudeGradient.Evaluate(t);
    const Engine::Vector3 position = Transform()->Position();
    // Each tinter receives the previous one's result, so registration order decides the colour
    // where areas overlap. A tinter must not register or unregister from inside this call, as that
    // would change the vector during the loop.
    for (ISkyTinter* tinter : m_SkyTinters)
        colour = tinter->ApplySkyTint(position, colour);
    camera->SetBackgroundColor(colour);
    // The manager gets the tinters, not the finished colour: the props build their own tint,
    // without the altitude gradient in it.
    if (SkyTintObjectManager* manager = SkyTintObjectManager::Current()) manager->ApplyTint(position, m_SkyTinters);
}

} // namespace Aerivo::Terrain
