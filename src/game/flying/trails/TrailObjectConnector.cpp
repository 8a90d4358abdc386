/*
 * Stretches a bar between two points in the plane. ConnectUpdate does the whole job each time it
 * is called: it places the pivot, sizes the scale child to the distance and turns the connector
 * towards the other point. Nothing is remembered between calls except the transforms that were
 * looked up.
 */
#include "src/game/flying/trails/TrailObjectConnector.h"

#include "engine/core/math/Quaternion.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Flying::Trails::TrailObjectConnector, "Aerivo.Flying.Trails.TrailObjectConnector") {
    type.Base<Engine::Behaviour>().Field("ScaleTransform", &Self::m_ScaleTransform);
}

namespace Aerivo::Flying::Trails {

namespace {
constexpr float RadToDeg = 57.29578f;
}

Engine::Transform* TrailObjectConnector::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Transform* TrailObjectConnector::ScaleTransform() {
    if (!m_ScaleTransform && Transform()->ChildCount() > 0) m_ScaleTransform = Transform()->GetChild(0);
    return m_ScaleTransform.Get();
}

float TrailObjectConnector::Length() {
    Engine::Transform* scale = ScaleTransform();
    return scale ? scale->LocalScale().y : 0.0f;
}

void TrailObjectConnector::SetLength(float length) {
    Engine::Transform* scale = ScaleTransform();
    if (!scale) return;
    const Engine::Vector3 oldScale = scale->LocalScale();
    const Engine::Vector3 oldPosition = scale->LocalPosition();
    scale->SetLocalScale(Engine::Vector3(0.1f, length, oldScale.z));
    // The shape grows from its centre, so it is moved up by half the length to keep its lower end
    // on the pivot: length 3 puts the centre at 1.5 and the bar from 0 to 3.
    scale->SetLocalPosition(Engine::Vector3(oldPosition.x, length * 0.5f, oldPosition.z));
}

Engine::Vector2 TrailObjectConnector::Position() {
    const Engine::Vector3 position = Transform()->Position();
    return Engine::Vector2(position.x, position.y);
}

void TrailObjectConnector::SetPosition(Engine::Vector2 position) {
    Transform()->SetPosition(Engine::Vector3(position.x, position.y, Transform()->Position().z));
}

float TrailObjectConnector::Rotation() {
    return Transform()->EulerAngles().z;
}

void TrailObjectConnector::SetRotation(float degrees) {
    Transform()->SetEulerAngles(Engine::Vector3(0.0f, 0.0f, degrees));
}

void TrailObjectConnector::ConnectUpdate(Engine::Vector3 position, Engine::Vector2 otherPosition) {
    SetPosition(Engine::Vector2(position.x, position.y));
    const Engine::Vector2 d = otherPosition - Engine::Vector2(position.x, position.y);
    SetLength(d.Magnitude());
    // The bar runs along local y, so the angle is counted from up: straight up gives 0, straight
    // right gives -90. Points that coincide give length 0 and angle 0.
    SetRotation(std::atan2(-d.x, d.y) * RadToDeg);
}

} // namespace Aerivo::Flying::Trails
