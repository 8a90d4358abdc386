/*
 * Shows a white quad in front of a camera, holds it briefly, fades it out and then removes it.
 * Create builds the object and stores camera and callback; the engine later calls Start, which
 * launches the Flash routine. That routine does the rest in order: build and size the quad, hold,
 * fade, report completion, destroy the object. It announces each phase through SetState, which
 * subclasses can override to follow along.
 */
#include "src/photo/PhotoFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

#include <algorithm>

ENGINE_TYPE(PelkPhoto::PhotoFlashState, "PelkPhoto.PhotoFlashState") {
    type.Value("Unknown", Self::Unknown)
        .Value("Black", Self::Black)
        .Value("White", Self::White)
        .Value("Fade", Self::Fade)
        .Value("Complete", Self::Complete);
}

ENGINE_TYPE(PelkPhoto::PhotoFlash, "PelkPhoto.PhotoFlash") {
    type.Base<Engine::Behaviour>()
        .Field("m_Camera", &Self::m_Camera)
        .Field("m_Transform", &Self::m_Transform)
        .Field("State", &Self::m_State);
}

namespace PelkPhoto {

PhotoFlash* PhotoFlash::Create(Engine::Camera* camera, float depth, std::function<void()> onComplete) {
    Engine::GameObject* object = Engine::GameObject::Create("PhotoFlash");
    // The false keeps local coordinates, so the position set next is relative to the camera. With
    // a null camera the object stays without a parent and the depth counts along the world's z
    // axis.
    if (camera) object->GetTransform()->SetParent(camera->GetTransform(), false);
    object->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, depth));
    PhotoFlash* flash = object->AddComponent<PhotoFlash>();
    flash->SetCamera(camera);
    flash->SetOnComplete(std::move(onComplete));
    return flash;
}

// The main camera is looked up only while no camera is held, so one given to SetCamera takes
// precedence.
Engine::Camera* PhotoFlash::Camera() {
    if (!m_Camera) m_Camera = Engine::Camera::Main();
    return m_Camera.Get();
}

Engine::Transform* PhotoFlash::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Asset<Engine::Material> PhotoFlash::CreateMaterial() {
    return Engine::Material::Create(ShaderName);
}

void PhotoFlash::Start() {
    // Started here rather than in Create, so the caller can still change the callback or the
    // camera on the returned flash.
    StartRoutine(Flash(), "Flash");
}

Engine::Routine PhotoFlash::Flash() {
    Engine::GameObject* quad = Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Quad);
    quad->GetTransform()->SetParent(Transform(), false);
    quad->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    // The primitive may come with a collider; switched off, it does not get in the way of physics
    // while the flash is shown.
    if (auto* collider = quad->GetComponent<Engine::MeshCollider>()) collider->SetEnabled(false);
    auto* renderer = quad->GetComponent<Engine::MeshRenderer>();
    Engine::Asset<Engine::Material> material = CreateMaterial();
    // The quad uses this very material, so the colour changes below show on it without touching
    // the renderer again.
    renderer->SetSharedMaterial(material);

    // Cover the view: the quad's half size against the distance from the view's centre to its corner.
    Engine::Camera* view = Engine::Camera::Main();
    if (!view) view = Camera();
    if (view) {
        const float depth = Transform()->LocalPosition().z;
        const Engine::Vector3 corner = view->ViewportToWorldPoint(Engine::Vector3(1.0f, 1.0f, depth));
        const Engine::Vector3 centre = view->ViewportToWorldPoint(Engine::Vector3(0.5f, 0.5f, depth));
        const Engine::Vector3 half = renderer->GetBounds().extents;
        // Guards the divisions below; a quad without extent keeps its scale.
        if (half.x > 0.0f && half.y > 0.0f) {
            // With a half size of 0.5 and a corner 2 units right of and 1 unit above the centre,
            // the scale is 4 by 2, which makes the half size 2 by 1.
            quad->GetTransform()->SetLocalScale(
                Engine::Vector3((corner.x - centre.x) / half.x, (corner.y - centre.y) / half.y, 1.0f));
        }
    }

    SetState(PhotoFlashState::White);
    material->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    co_await Engine::Seconds(WhiteSeconds);

    SetState(PhotoFlashState::Fade);
    float elapsed = 0.0f;
    while (elapsed < FadeSeconds) {
        const float t = std::clamp(elapsed / FadeSeconds, 0.0f, 1.0f);
        // The cube keeps the white strong at first and drops it late: after 0.25 s, t is 0.5 and
        // alpha 0.875; after 0.4 s, t is 0.8 and alpha about 0.49.
        material->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f - t * t * t));
        co_await Engine::NextFrame();
        // Added after the wait, so it is the duration of the new frame. The loop ends before an
        // alpha of exactly 0 is set; destroying the object removes the last trace.
        elapsed += Engine::Time::DeltaTime();
    }

    SetState(PhotoFlashState::Complete);
    // Called before the object is destroyed, so the callback can still use the flash.
    if (m_OnComplete) m_OnComplete();
    Engine::Object::Destroy(GetGameObject());
}

} // namespace PelkPhoto
