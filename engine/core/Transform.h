#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

// Position, rotation and scale of a game object, and its place in the hierarchy: a parent and ordered
// children. Every game object has exactly one, as its first component. World values are derived from the
// parent chain on demand.
class Transform final : public Component {
public:
    Transform() = default;
    // A copy keeps the local placement and belongs to no hierarchy.
    Transform(const Transform& other);
    ~Transform() override;

    Vector3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vector3& position);
    Quaternion LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& scale);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& angles);

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& angles);
    // The world scale as far as a scale can describe it (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Right() const;
    Vector3 Up() const;
    Vector3 Forward() const;
    // Point the object's own axis along a world direction by the shortest turn from where it points now. A
    // direction opposite the current one makes a half turn about the object's own up axis (right, forward)
    // or its own forward axis (up): a mirrored object stays upright, one turned upside down still faces the
    // same way. A zero or non-finite direction changes nothing.
    void SetRight(const Vector3& direction);
    void SetUp(const Vector3& direction);
    void SetForward(const Vector3& direction);

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Direction: rotation only. Vector: rotation and scale.
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    enum class Space { World, Self };
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());
    // Turns the object by angle degrees about a world axis through a world point: its position circles the
    // point and its rotation turns with it. A zero axis changes nothing.
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);

    Transform* Parent() const { return m_Parent; }
    // Moves under `parent` (null: the scene root). With worldPositionStays the world placement is kept,
    // otherwise the local values are. Entering or leaving an inactive parent enables or disables the
    // subtree's behaviours. A parent inside this subtree is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    int ChildCount() const { return static_cast<int>(Children().size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const {
        if (m_ChildHoles) CloseChildHoles();
        return m_Children;
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();

    // Set whenever the placement changes; cleared by whoever reads it.
    bool HasChanged() const { return m_HasChanged; }
    void SetHasChanged(bool changed) { m_HasChanged = changed; }
    // Grows whenever any transform's placement or parent changes: equal counts mean nothing moved between.
    static uint64_t ChangeCount() { return s_ChangeCount; }

private:
    friend class Runtime;
    friend class GameObject;
    void MarkChanged();
    void PointAxis(const Vector3& localAxis, const Vector3& direction);
    // The children in order. A removal leaves a hole that the next read closes, so removing many children in a row
    // (one frame's destroys) costs linear time; the last child leaves at once.
    void AddChild(Transform* child);
    void RemoveChild(Transform* child);
    void CloseChildHoles() const;
    void ReindexChildren() const;

    Vector3 m_LocalPosition = Vector3::Zero();
    Quaternion m_LocalRotation = Quaternion::Identity();
    Vector3 m_LocalScale = Vector3::One();
    Transform* m_Parent = nullptr;
    mutable std::vector<Transform*> m_Children;
    mutable size_t m_ChildHoles = 0;
    mutable size_t m_SiblingIndex = 0; // its place among its parent's children while it has one
    bool m_HasChanged = true;
    static inline uint64_t s_ChangeCount = 0;
};

} // namespace Engine
