/*
 * Decides whether a touch belongs to this area or to a collider lying over it. HitTest first asks
 * the base class, then gathers the colliders on the blocker layers around the object, thins them
 * out by depth rank if the area has a depth layer, and refuses the touch if a remaining one covers
 * the touched world point. No result is kept between calls, so colliders and ranks count as they
 * stand at each test.
 */
#include "src/playset/core/BlockableTouchArea.h"

#include "src/playset/core/MotionMath.h"
#include "src/utils/depth/Layer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"

#include <vector>

ENGINE_TYPE(PelkPlayset::Core::BlockableTouchArea, "PelkPlayset.Core.BlockableTouchArea") {
    type.Base<PelkTouch::TouchArea>().Field("BlockerLayer", &Self::m_BlockerLayer);
}

namespace PelkPlayset::Core {

using Engine::Vector2;
using Engine::Vector3;
using PelkUtils::Depth::Layer;

bool BlockableTouchArea::HitTest(const Vector3& screenPoint) {
    if (!TouchArea::HitTest(screenPoint)) return false;
    Engine::Camera* camera = Camera();
    // An area that takes touches anywhere passes the base test without a camera; with none nothing can block.
    if (!camera) return true;
    const Engine::Bounds bounds = Bounds();
    // The touch is projected at the area's distance from the camera along z: an area at z 0 and a
    // camera at z -10 give a depth of 10.
    const float depth = bounds.center.z - camera->GetTransform()->Position().z;
    const Vector2 point = MotionMath::Flat(camera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, depth)));

    const Vector2 boxCenter = MotionMath::Flat(CachedTransform()->Position()) + Center();
    const Vector2 boxSize(bounds.extents.x, bounds.extents.y);
    std::vector<Engine::Ref<Engine::Collider2D>> blockers;
    for (Engine::Collider2D* collider : Engine::Physics2D::OverlapBoxAll(boxCenter, boxSize, 0.0f, m_BlockerLayer))
        blockers.emplace_back(collider);

    // Without a layer on the area there is no rank to compare, so each collider found stays a
    // blocker.
    if (Layer* layer = GetComponent<Layer>()) {
        const int rank = layer->Rank();
        // Runs backwards because erasing an entry shifts only those behind it, which have already
        // been visited.
        for (size_t i = blockers.size(); i-- > 0;) {
            Engine::Collider2D* collider = blockers[i].Get();
            if (!collider) continue;
            Layer* blockerLayer = collider->GetComponent<Layer>();
            if (!blockerLayer) {
                Engine::Log::WarningFormat(
                    this, "Collider2D {0} is missing a Layer component. It will not block BlockableTouchArea {1}",
                    *collider->GetGameObject(), *GetGameObject());
                blockers.erase(blockers.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (blockerLayer->Rank() < rank) {
                // Equal rank stays in: for an area of rank 5, a collider of rank 5 can block and
                // one of rank 4 cannot.
                blockers.erase(blockers.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

    const Vector3 lo = bounds.Min(), hi = bounds.Max();
    // A touch that the base test accepted outside the world bounds is never blocked, even where a
    // collider covers it.
    if (point.x < lo.x || point.x > hi.x || point.y < lo.y || point.y > hi.y) return true;
    for (const Engine::Ref<Engine::Collider2D>& blocker : blockers) {
        if (Engine::Collider2D* collider = blocker.Get(); collider && collider->OverlapPoint(point)) return false;
    }
    return true;
}

} // namespace PelkPlayset::Core
