/*
 * Narrows a touch area's rectangle hit to the colliders under its object. HitTest runs the base
 * test, then the 3D ray test, then the 2D point test. Both collider tests fetch their list through
 * an accessor that gathers it on first use, and hand it to TestEach, which stops at the first
 * collider hit.
 */
#include "src/touch/ColliderTouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"

ENGINE_TYPE(PelkTouch::ColliderTouchArea, "PelkTouch.ColliderTouchArea") {
    type.Base<PelkTouch::TouchArea>().Field("IsDirty", &Self::m_IsDirty);
}

namespace PelkTouch {

namespace {

// Replaces whatever the list held. The entries are references whose target can vanish later, which
// is why TestEach checks each for null.
template <class T> void Gather(const Engine::GameObject* object, std::vector<Engine::Ref<T>>& into) {
    into.clear();
    for (T* found : object->GetComponentsInChildren<T>())
        into.emplace_back(found);
}

// Each collider is enabled for its own test and given back its flag at once, before the next is tried
// (the test of one collider never depends on another).
template <class T, class Test> bool TestEach(const std::vector<Engine::Ref<T>>& colliders, Test&& test) {
    for (const Engine::Ref<T>& ref : colliders) {
        T* collider = ref.Get();
        if (!collider) continue;
        const bool wasEnabled = collider->Enabled();
        collider->SetEnabled(true);
        const bool hit = test(*collider);
        // Put back before the hit is looked at, so the early return cannot leave a disabled
        // collider switched on.
        collider->SetEnabled(wasEnabled);
        if (hit) return true;
    }
    return false;
}

} // namespace

const std::vector<Engine::Ref<Engine::Collider>>& ColliderTouchArea::Colliders() {
    // The flag, not the list's size, records the gathering, so an object without colliders is not
    // searched again. Colliders added later are missed unless m_IsDirty is set, and gathering does
    // not reset that.
    if (m_IsDirty || !m_HasColliders) {
        Gather(GetGameObject(), m_Colliders);
        m_HasColliders = true;
    }
    return m_Colliders;
}

const std::vector<Engine::Ref<Engine::Collider2D>>& ColliderTouchArea::Colliders2D() {
    if (m_IsDirty || !m_HasColliders2D) {
        Gather(GetGameObject(), m_Colliders2D);
        m_HasColliders2D = true;
    }
    return m_Colliders2D;
}

bool ColliderTouchArea::HitTest(const Engine::Vector3& screenPoint) {
    // The rectangle filters first; the collider tests are the costly part.
    if (!TouchArea::HitTest(screenPoint)) return false;
    // A 3D hit skips the 2D test and the gathering of its list.
    return ColliderTest(screenPoint) || ColliderTest2D(screenPoint);
}

bool ColliderTouchArea::ColliderTest(const Engine::Vector3& screenPoint) {
    Engine::Camera* camera = Camera();
    if (!camera) return false;
    const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    // A far clip plane at 1000 gives a ray of length 2000.
    const float maxDistance = camera->FarClipPlane() * 2.0f;
    return TestEach(Colliders(), [&](const Engine::Collider& collider) {
        Engine::RaycastHit hit;
        return collider.Raycast(ray.origin, ray.direction, hit, maxDistance);
    });
}

bool ColliderTouchArea::ColliderTest2D(const Engine::Vector3& screenPoint) {
    Engine::Camera* camera = Camera();
    if (!camera) return false;
    const Engine::Vector3 world = camera->ScreenToWorldPoint(Engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    // The 2D test knows no depth, so only x and y of the world point go on.
    const Engine::Vector2 point(world.x, world.y);
    return TestEach(Colliders2D(), [&](const Engine::Collider2D& collider) { return collider.OverlapPoint(point); });
}

} // namespace PelkTouch
