#pragma once

#include "src/photo/PhotoFlashState.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace PelkPhoto {

// A white quad over the whole view that fades out: a visible shutter. It starts by itself when first updated
// and destroys its object when the fade is over.
class PhotoFlash : public Engine::Behaviour {
public:
    static constexpr const char* ShaderName = "Pelk/Transparent Color";
    static constexpr float WhiteSeconds = 0.05f;
    static constexpr float FadeSeconds = 0.5f;

    // A flash as a child of the camera, depth units in front of it.
    static PhotoFlash* Create(Engine::Camera* camera, float depth, std::function<void()> onComplete);

    // The camera set, else the main camera (which it then keeps).
    virtual Engine::Camera* Camera();
    virtual void SetCamera(Engine::Camera* camera) { m_Camera = camera; }
    virtual const std::function<void()>& OnComplete() const { return m_OnComplete; }
    virtual void SetOnComplete(std::function<void()> onComplete) { m_OnComplete = std::move(onComplete); }
    virtual PhotoFlashState State() const { return m_State; }
    virtual void SetState(PhotoFlashState state) { m_State = state; }
    virtual Engine::Transform* Transform();
    virtual Engine::Asset<Engine::Material> CreateMaterial();

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(PhotoFlash);
    Engine::Routine Flash();

    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::Transform> m_Transform;
    std::function<void()> m_OnComplete;
    PhotoFlashState m_State = PhotoFlashState::Unknown;
};

} // namespace PelkPhoto
