/*
 * Turns the touches a dispatcher offers into events for the ITouchAreaObserver components on the
 * same object. Enabling the area registers it, and a changed priority or pass-through flag
 * registers it again so that the dispatcher learns the new value. A touch is claimed by returning
 * true, either when it goes down on the area or when it slides onto it unclaimed; its later moves
 * and its end then arrive through the bound callbacks. Hit tests project the screen point to the
 * area's depth and compare it with a world rectangle that is computed on demand, not cached.
 */
#include "src/touch/TouchArea.h"

#include "src/touch/ITouchAreaObserver.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <exception>
#include <limits>

// m_Transform is not listed because it is only a cache, which CachedTransform refills.
ENGINE_TYPE(PelkTouch::TouchArea, "PelkTouch.TouchArea") {
    type.Base<Engine::Behaviour>()
        .Field("Camera", &Self::m_Camera)
        .Field("m_Priority", &Self::m_Priority)
        .Field("UseUnboundTouches", &Self::m_UseUnboundTouches)
        .Field("m_PassTouchesThrough", &Self::m_PassTouchesThrough)
        .Field("DetectTouchExit", &Self::m_DetectTouchExit)
        .Field("TouchAnywhere", &Self::m_TouchAnywhere)
        .Field("UseRendererBounds", &Self::m_UseRendererBounds)
        .Field("Center", &Self::m_Center)
        .Field("Extents", &Self::m_Extents)
        .Method("Reset", &Self::Reset)
        .Method("MatchRendererBounds", &Self::MatchRendererBounds);
}

namespace PelkTouch {

namespace {

// Renderers of the object and its active descendants, depth-first, without building a list.
template <class Visit> void VisitRenderers(const Engine::GameObject* object, Visit& visit) {
    // An inactive object ends the walk for its whole subtree. Whether a renderer itself is enabled
    // is not checked, so a disabled one on an active object still counts.
    if (!object->ActiveInHierarchy()) return;
    for (const auto& component : object->Components())
        if (auto* renderer = dynamic_cast<Engine::Renderer*>(component.get())) visit(*renderer);
    for (Engine::Transform* child : object->GetTransform()->Children())
        VisitRenderers(child->GetGameObject(), visit);
}

} // namespace

Engine::Camera* TouchArea::Camera() const {
    return m_Camera.Get();
}

void TouchArea::SetPriority(int priority) {
    if (m_Priority == priority) return;
    m_Priority = priority;
    Register();
}

void TouchArea::SetPassTouchesThrough(bool passThrough) {
    if (m_PassTouchesThrough == passThrough) return;
    m_PassTouchesThrough = passThrough;
    Register();
}

Engine::Transform* TouchArea::CachedTransform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

// Relies on a second Add updating the existing registration. An inactive area sends nothing; its
// stored values go out with the next OnEnable. The flag is inverted because the dispatcher asks
// whether the area swallows touches.
void TouchArea::Register() {
    if (!IsActiveAndEnabled()) return;
    if (TouchDispatcher* dispatcher = TouchDispatcher::Instance())
        dispatcher->Add(static_cast<ISingleTouchObserver*>(this), m_Priority, !m_PassTouchesThrough);
}

void TouchArea::OnEnable() {
    Register();
}

void TouchArea::OnDisable() {
    // Asking for the dispatcher here would create one while scenes are torn down.
    if (TouchDispatcher* dispatcher = TouchDispatcher::Existing())
        dispatcher->Remove(static_cast<ISingleTouchObserver*>(this));
}

// Reads the defaults from a fresh area, so the member initialisers remain their only source.
// Priority and pass-through go through their setters to reach the dispatcher; the camera, Center,
// Extents and the unbound and exit flags keep their values.
void TouchArea::Reset() {
    const TouchArea initial;
    SetPriority(initial.m_Priority);
    SetPassTouchesThrough(initial.m_PassTouchesThrough);
    m_TouchAnywhere = initial.m_TouchAnywhere;
    m_UseRendererBounds = initial.m_UseRendererBounds;
}

Engine::Bounds TouchArea::Bounds() {
    return m_UseRendererBounds ? CalculateRendererBounds() : CalculateBounds(m_Center, m_Extents);
}

// The half size is the distance from the converted center to the converted maximum. For an
// unrotated transform at (10, 0) with scale 2, a box centered at (14, 0) with maximum (18, 4)
// gives Center (2, 0) and Extents (2, 2).
void TouchArea::SetBounds(const Engine::Bounds& bounds) {
    Engine::Transform* transform = CachedTransform();
    const Engine::Vector3 center = transform->InverseTransformPoint(bounds.center);
    const Engine::Vector3 max = transform->InverseTransformPoint(bounds.Max());
    m_Center = Engine::Vector2(center.x, center.y);
    m_Extents = Engine::Vector2(max.x - center.x, max.y - center.y);
}

Engine::Bounds TouchArea::LocalBounds() {
    Engine::Transform* transform = CachedTransform();
    const Engine::Bounds world = Bounds();
    const Engine::Vector3 center = transform->InverseTransformPoint(world.center);
    const Engine::Vector3 max = transform->InverseTransformPoint(world.Max());
    // The box is built from its full size, hence the doubling of the half size.
    return Engine::Bounds(center, (max - center) * 2.0f);
}

// Needs no conversion, as the box is already local. Bounds uses the stored values only while
// UseRendererBounds is off.
void TouchArea::SetLocalBounds(const Engine::Bounds& bounds) {
    m_Center = Engine::Vector2(bounds.center.x, bounds.center.y);
    m_Extents = Engine::Vector2(bounds.extents.x, bounds.extents.y);
}

Engine::Bounds TouchArea::CalculateRendererBounds() {
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The inverted limits let the first renderer replace them, and a limit that is still infinite
    // afterwards shows that no renderer was found.
    float minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
    auto include = [&](const Engine::Renderer& renderer) {
        Engine::Bounds bounds = renderer.GetBounds();
        // A renderer with an empty box still counts, as a single point at its transform's
        // position.
        if (bounds.extents.x == 0.0f && bounds.extents.y == 0.0f && bounds.extents.z == 0.0f)
            bounds = Engine::Bounds(renderer.GetTransform()->Position(), Engine::Vector3::Zero());
        const Engine::Vector3 lo = bounds.Min(), hi = bounds.Max();
        minX = std::min(minX, lo.x);
        minY = std::min(minY, lo.y);
        maxX = std::max(maxX, hi.x);
        maxY = std::max(maxY, hi.y);
    };
    VisitRenderers(GetGameObject(), include);
    // Without renderers the region shrinks to the area's own position.
    const Engine::Vector3 position = CachedTransform()->Position();
    if (minX == Infinity) minX = position.x;
    if (minY == Infinity) minY = position.y;
    if (maxX == -Infinity) maxX = position.x;
    if (maxY == -Infinity) maxY = position.y;
    // Renderers spanning x 0 to 2 and 5 to 6 give center 3 and width 6, so the gap between them is
    // touchable too. The z is the area's own, whatever the depth of the renderers.
    return Engine::Bounds(Engine::Vector3((minX + maxX) * 0.5f, (minY + maxY) * 0.5f, position.z),
                          Engine::Vector3(maxX - minX, maxY - minY, 0.0f));
}

// Transforms all four corners because rotation can make any of them the outermost. Extents (1, 1)
// turned 45 degrees about z at unit scale give an upright box about 2.83 wide and high, larger
// than the turned square itself.
Engine::Bounds TouchArea::CalculateBounds(const Engine::Vector2& localCenter, const Engine::Vector2& localExtents) {
    Engine::Transform* transform = CachedTransform();
    const Engine::Vector2 lo(localCenter.x - localExtents.x, localCenter.y - localExtents.y);
    const Engine::Vector2 hi(localCenter.x + localExtents.x, localCenter.y + localExtents.y);
    const Engine::Vector3 corners[] = {transform->TransformPoint(Engine::Vector3(lo.x, lo.y, 0.0f)),
                                       transform->TransformPoint(Engine::Vector3(hi.x, hi.y, 0.0f)),
                                       transform->TransformPoint(Engine::Vector3(lo.x, hi.y, 0.0f)),
                                       transform->TransformPoint(Engine::Vector3(hi.x, lo.y, 0.0f))};
    float minX = corners[0].x, minY = corners[0].y, maxX = corners[0].x, maxY = corners[0].y;
    for (const Engine::Vector3& corner : corners) {
        minX = std::min(minX, corner.x);
        minY = std::min(minY, corner.y);
        maxX = std::max(maxX, corner.x);
        maxY = std::max(maxY, corner.y);
    }
    return Engine::Bounds(Engine::Vector3((minX + maxX) * 0.5f, (minY + maxY) * 0.5f, transform->Position().z),
                          Engine::Vector3(maxX - minX, maxY - minY, 0.0f));
}

// Measures the renderers directly, so it works whichever way UseRendererBounds is set, and it
// leaves that flag alone. The result is a snapshot that does not follow later changes to the
// renderers.
void TouchArea::MatchRendererBounds() {
    Engine::Transform* transform = CachedTransform();
    const Engine::Bounds bounds = CalculateRendererBounds();
    const Engine::Vector3 center = transform->InverseTransformPoint(bounds.center);
    const Engine::Vector3 max = transform->InverseTransformPoint(bounds.Max());
    m_Center = Engine::Vector2(center.x, center.y);
    m_Extents = Engine::Vector2(max.x - center.x, max.y - center.y);
}

// Goes through the virtual overload, so a subclass that overrides that one changes this test as
// well.
bool TouchArea::HitTest(const Touch& touch) {
    return HitTest(Engine::Vector3(touch.Position()));
}

bool TouchArea::HitTest(const Engine::Vector3& screenPoint) {
    if (!IsActiveAndEnabled()) return false;
    // Tested before the camera, so an area that accepts touches anywhere needs none.
    if (m_TouchAnywhere) return true;
    Engine::Camera* camera = m_Camera.Get();
    if (!camera) return false;
    const Engine::Bounds bounds = Bounds();
    // Places the projected point in the area's plane for a camera looking along z: an area at z 5
    // and a camera at z -10 give depth 15.
    const float depth = bounds.center.z - camera->GetTransform()->Position().z;
    const Engine::Vector3 world = camera->ScreenToWorldPoint(Engine::Vector3(screenPoint.x, screenPoint.y, depth));
    const Engine::Vector3 lo = bounds.Min(), hi = bounds.Max();
    // Points exactly on an edge count as hits.
    return world.x >= lo.x && world.x <= hi.x && world.y >= lo.y && world.y <= hi.y;
}

// The member pointer lets one loop serve all five events. Disabled components are not filtered
// out; an observer that cares checks for itself, as TouchAreaObserver does.
void TouchArea::Raise(void (ITouchAreaObserver::*event)(TouchArea&, Touch&), Touch& touch) {
    Engine::GameObject* object = GetGameObject();
    // By index: an observer may add components to the object.
    for (size_t i = 0; i < object->Components().size(); ++i) {
        Engine::Component* component = object->Components()[i].get();
        auto* observer = dynamic_cast<ITouchAreaObserver*>(component);
        if (!observer) continue;
        // A throwing observer is logged and the loop goes on, so the others still hear the event
        // and the dispatcher sees no exception.
        try {
            (observer->*event)(*this, touch);
        } catch (...) {
            Engine::Log::Exception(std::current_exception(), component);
        }
    }
}

// Claims nothing here, since a touch going down is judged in OnTouchBegan.
bool TouchArea::OnUnboundTouchBegan(Touch&) {
    return false;
}

// The flag is checked first, which spares the hit test when sliding on is not wanted. Returning
// true claims the touch, so its further moves go to OnTouchMoved.
bool TouchArea::OnUnboundTouchMoved(Touch& touch) {
    if (!m_UseUnboundTouches || !HitTest(touch)) return false;
    Raise(&ITouchAreaObserver::OnTouchEnter, touch);
    return true;
}

// A touch that ends or is cancelled unclaimed raises no event.
bool TouchArea::OnUnboundTouchEnded(Touch&) {
    return false;
}

bool TouchArea::OnUnboundTouchCancelled(Touch&) {
    return false;
}

bool TouchArea::OnTouchBegan(Touch& touch) {
    if (!HitTest(touch)) return false;
    Raise(&ITouchAreaObserver::OnTouchDown, touch);
    return true;
}

// Fires only on the move that crosses the edge, with the previous position inside and the current
// one outside; further moves outside stay silent. The touch remains claimed, and sliding back
// raises no enter event.
void TouchArea::OnTouchMoved(Touch& touch) {
    if (m_DetectTouchExit && !HitTest(touch) && HitTest(Engine::Vector3(touch.PreviousPosition())))
        Raise(&ITouchAreaObserver::OnTouchExit, touch);
}

// There is no hit test, so the up event also comes when the finger lifts outside. An observer that
// needs it to lift over the area has to test that itself.
void TouchArea::OnTouchEnded(Touch& touch) {
    Raise(&ITouchAreaObserver::OnTouchUp, touch);
}

void TouchArea::OnTouchCancelled(Touch& touch) {
    Raise(&ITouchAreaObserver::OnTouchCancelled, touch);
}

} // namespace PelkTouch
