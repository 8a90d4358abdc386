#pragma once

#include "src/touch/IUnboundSingleTouchObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Camera.h"

namespace Engine {
class Transform;
} // namespace Engine

namespace PelkTouch {

class ITouchAreaObserver;

// Turns a rectangle in the plane of its object into a touch target. While enabled it is registered with
// the dispatcher (swallowing unless it passes touches through) and tells the ITouchAreaObserver
// components of its object when a touch goes down on it, comes up, is cancelled, leaves it or slides
// onto it. The rectangle is the union of the renderers below the object, or Center / Extents in local
// space.
class TouchArea : public Engine::Behaviour, public IUnboundSingleTouchObserver {
public:
    Engine::Camera* Camera() const;
    void SetCamera(Engine::Camera* camera) { m_Camera = camera; }
    int Priority() const { return m_Priority; }
    // A new value registers again.
    void SetPriority(int priority);
    bool PassTouchesThrough() const { return m_PassTouchesThrough; }
    void SetPassTouchesThrough(bool passThrough);
    bool UseUnboundTouches() const { return m_UseUnboundTouches; }
    void SetUseUnboundTouches(bool use) { m_UseUnboundTouches = use; }
    bool DetectTouchExit() const { return m_DetectTouchExit; }
    void SetDetectTouchExit(bool detect) { m_DetectTouchExit = detect; }
    bool TouchAnywhere() const { return m_TouchAnywhere; }
    void SetTouchAnywhere(bool anywhere) { m_TouchAnywhere = anywhere; }
    bool UseRendererBounds() const { return m_UseRendererBounds; }
    void SetUseRendererBounds(bool use) { m_UseRendererBounds = use; }
    Engine::Vector2 Center() const { return m_Center; }
    void SetCenter(const Engine::Vector2& center) { m_Center = center; }
    Engine::Vector2 Extents() const { return m_Extents; }
    void SetExtents(const Engine::Vector2& extents) { m_Extents = extents; }
    Engine::Transform* CachedTransform();

    // The region in world space: a box of zero depth at the area's z.
    Engine::Bounds Bounds();
    // Center and Extents from a world box.
    void SetBounds(const Engine::Bounds& bounds);
    Engine::Bounds LocalBounds();
    void SetLocalBounds(const Engine::Bounds& bounds);
    Engine::Bounds CalculateRendererBounds();
    Engine::Bounds CalculateBounds(const Engine::Vector2& localCenter, const Engine::Vector2& localExtents);
    // Stores the renderers' region as Center / Extents, for use with UseRendererBounds off.
    void MatchRendererBounds();

    bool HitTest(const Touch& touch);
    // The z of the screen point plays no part.
    virtual bool HitTest(const Engine::Vector3& screenPoint);

    // The authoring defaults: priority 0, swallowing, not anywhere, the renderers' region.
    void Reset();

    bool OnUnboundTouchBegan(Touch& touch) override;
    bool OnUnboundTouchMoved(Touch& touch) override;
    bool OnUnboundTouchEnded(Touch& touch) override;
    bool OnUnboundTouchCancelled(Touch& touch) override;
    bool OnTouchBegan(Touch& touch) override;
    void OnTouchMoved(Touch& touch) override;
    void OnTouchEnded(Touch& touch) override;
    void OnTouchCancelled(Touch& touch) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Calls the event on every ITouchAreaObserver of the object, in component order.
    void Raise(void (ITouchAreaObserver::*event)(TouchArea&, Touch&), Touch& touch);

private:
    ENGINE_TYPE_ACCESS(TouchArea);

    void Register();

    Engine::Ref<Engine::Camera> m_Camera;
    int m_Priority = 0;
    bool m_UseUnboundTouches = false;
    bool m_PassTouchesThrough = false;
    bool m_DetectTouchExit = false;
    bool m_TouchAnywhere = false;
    bool m_UseRendererBounds = true;
    Engine::Vector2 m_Center;
    Engine::Vector2 m_Extents;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace PelkTouch
