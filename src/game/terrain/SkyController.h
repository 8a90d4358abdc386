#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Gradient.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Aerivo::Terrain {

class ISkyTinter;
class WorldController;

// Sets the sky (the background colour of the camera on its object) from the camera's altitude through an authored
// gradient, then lets the registered tint areas pull it toward their colours and tint the tintable props.
class SkyController : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(SkyController);

public:
    // The enabled controller, or none.
    static SkyController* Current();

    // The camera's height above the ground level, within [0, MaxAltitude].
    virtual float Altitude();
    virtual const Engine::Gradient& AltitudeGradient() const { return m_AltitudeGradient; }
    // The camera on the controller's own object, looked up again while it is missing.
    virtual Engine::Camera* Camera();
    // The world's ground level, 0 without a world.
    virtual float GroundLevel();
    // The world's maximum altitude, 100 without a world.
    virtual float MaxAltitude();
    virtual Engine::Transform* Transform();
    virtual WorldController* World();
    // The editor's reset: a sky from light blue at the ground to deep night at the top.
    virtual void Reset();

    void SetAltitudeGradient(Engine::Gradient gradient) { m_AltitudeGradient = std::move(gradient); }
    // Appends (no duplicate test).
    void RegisterSkyTinter(ISkyTinter* tinter);
    void UnregisterSkyTinter(ISkyTinter* tinter);
    const std::vector<ISkyTinter*>& SkyTinters() const { return m_SkyTinters; }

    // Before the sky blenders and the gradients they feed, so they show this frame's colour.
    int ExecutionOrder() const override { return -200; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Gradient m_AltitudeGradient;
    Engine::Ref<Engine::Camera> m_Camera;
    std::vector<ISkyTinter*> m_SkyTinters;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Terrain
