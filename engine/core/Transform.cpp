/*
 * Stores local position, rotation and scale, and works out world values by walking up the parent
 * chain on each call, with no cache. World setters convert into the parent's space and end in the
 * local setters, which record the change. Each child stores its own slot in the parent's list; a
 * removal may leave a null hole there, which has to be closed before the list is read or
 * renumbered. Parent changes are handed to Runtime, which also hears of each reordering.
 */
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The parent, children and sibling index are left at their defaults, so the copy starts detached
// and with HasChanged true.
Transform::Transform(const Transform& other)
    : Component(other), m_LocalPosition(other.m_LocalPosition), m_LocalRotation(other.m_LocalRotation),
      m_LocalScale(other.m_LocalScale) {}

Transform::~Transform() = default;

void Transform::MarkChanged() {
    m_HasChanged = true;
    // One count is shared by all transforms. It also grows when a setter stores the value already
    // there, so a higher count does not prove a move.
    ++s_ChangeCount;
}

void Transform::SetLocalPosition(const Vector3& position) {
    m_LocalPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalizing on each store keeps rounding errors from building up over many small turns.
    m_LocalRotation = rotation.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
    m_LocalScale = scale;
    MarkChanged();
}

Vector3 Transform::LocalEulerAngles() const {
    return m_LocalRotation.EulerAngles();
}
void Transform::SetLocalEulerAngles(const Vector3& angles) {
    SetLocalRotation(Quaternion::Euler(angles));
}

Vector3 Transform::Position() const {
    return m_Parent ? m_Parent->LocalToWorldMatrix().MultiplyPoint3x4(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(const Vector3& position) {
    // The parent's whole matrix is undone, scale included: under an unrotated parent at x = 10
    // with scale 2, world x = 14 is stored as local x = 2.
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    return m_Parent ? m_Parent->Rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // Solves parent * local = rotation for local, so the inverse has to stand on the left.
    SetLocalRotation(m_Parent ? Quaternion::Inverse(m_Parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const {
    return Rotation().EulerAngles();
}
void Transform::SetEulerAngles(const Vector3& angles) {
    SetRotation(Quaternion::Euler(angles));
}

Vector3 Transform::LossyScale() const {
    return m_Parent ? Vector3::Scale(m_Parent->LossyScale(), m_LocalScale) : m_LocalScale;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::Right() const {
    return Rotation() * Vector3::Right();
}
Vector3 Transform::Up() const {
    return Rotation() * Vector3::Up();
}
Vector3 Transform::Forward() const {
    return Rotation() * Vector3::Forward();
}

void Transform::PointAxis(const Vector3& localAxis, const Vector3& direction) {
    // A NaN or infinity would otherwise reach the stored rotation and, through it, the world
    // values of the descendants.
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z)) return;
    if (direction.SqrMagnitude() < 1e-12f) return;
    // Worked out in the object's own frame, so the half turn between opposite directions is about its own axes.
    const Quaternion rotation = Rotation();
    // The turn is found in the object's frame and so is applied on the right. If the object
    // already points along direction, the converted direction matches localAxis and the turn is
    // the identity.
    SetRotation(rotation * Quaternion::FromToRotation(localAxis, Quaternion::Inverse(rotation) * direction));
}

void Transform::SetRight(const Vector3& direction) {
    PointAxis(Vector3::Right(), direction);
}
void Transform::SetUp(const Vector3& direction) {
    PointAxis(Vector3::Up(), direction);
}
void Transform::SetForward(const Vector3& direction) {
    PointAxis(Vector3::Forward(), direction);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    // Costs a matrix product per ancestor on each call, so code that converts many points does
    // better to keep one matrix.
    return m_Parent ? m_Parent->LocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().Inverse();
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}
Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return Rotation() * direction;
}
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const {
    return LocalToWorldMatrix().MultiplyVector(vector);
}
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return WorldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // TransformDirection leaves scale out, so a Self move of 1 covers one world unit even on an
    // object scaled by 5.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulerAngles);
    // A delta on the right turns about the object's own axes, one on the left about the world's.
    // The Self case needs no parent rotation, since that factor stays in front unchanged.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_LocalRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Quaternion delta = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(m_LocalRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - Position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation is kept.
    if (direction.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    if (axis.SqrMagnitude() < 1e-12f) return;
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // The offset from the point is turned and added back: a half turn about the y axis through (1,
    // 0, 0) takes (3, 0, 0) to (-1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    Runtime::Current().SetParent(this, parent, worldPositionStays);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_Children[static_cast<size_t>(index)];
}

void Transform::AddChild(Transform* child) {
    // The index is a slot in the raw list, with any holes counted, so it must be read before the
    // push.
    child->m_SiblingIndex = m_Children.size();
    m_Children.push_back(child);
}

void Transform::RemoveChild(Transform* child) {
    const size_t index = child->m_SiblingIndex;
    // The stored index is used only when that slot really holds the child; otherwise the child is
    // searched for below.
    if (index < m_Children.size() && m_Children[index] == child) {
        if (index + 1 == m_Children.size())
            m_Children.pop_back();
        else {
            // Emptying the slot keeps the later siblings' stored indices valid without shifting
            // them: removing A and then B from [A, B, C] leaves [null, null, C] and two holes.
            m_Children[index] = nullptr;
            ++m_ChildHoles;
        }
        return;
    }
    // Holes have to go first, because ReindexChildren dereferences each entry.
    CloseChildHoles();
    std::erase(m_Children, child);
    ReindexChildren();
}

// Const because plain reads trigger it. After a removal, the next read of Children() shifts
// entries, which upsets a loop already running over the list.
void Transform::CloseChildHoles() const {
    if (!m_ChildHoles) return;
    std::erase(m_Children, nullptr);
    m_ChildHoles = 0;
    ReindexChildren();
}

void Transform::ReindexChildren() const {
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->m_SiblingIndex = i;
}

namespace {
Runtime::SceneData* SceneOf(const Transform* t) {
    return Runtime::Current().FindScene(t->GetGameObject()->GetScene().Handle());
}

// The item is erased before the index is applied, so the index is its final place: moving A in [A,
// B, C] to 1 gives [B, A, C]. An index out of range is clamped to the nearest end.
template <class T> void MoveWithin(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    size_t target = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(target), item);
}
} // namespace

int Transform::GetSiblingIndex() const {
    if (m_Parent) {
        // The stored index counts holes, so it is a true position only once they are closed.
        m_Parent->CloseChildHoles();
        return static_cast<int>(m_SiblingIndex);
    }
    Runtime::SceneData* scene = SceneOf(this);
    if (!scene) return 0;
    const std::vector<GameObject*>& roots = scene->Roots();
    auto it = std::find(roots.begin(), roots.end(), GetGameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    Runtime::Current().HierarchyReordered();
    if (m_Parent) {
        m_Parent->CloseChildHoles();
        MoveWithin(m_Parent->m_Children, this, index);
        m_Parent->ReindexChildren();
    } else if (Runtime::SceneData* scene = SceneOf(this)) {
        MoveWithin(scene->Roots(), GetGameObject(), index);
        scene->Reindex();
    }
}

void Transform::SetAsLastSibling() {
    // MoveWithin clamps this to the end of the list.
    SetSiblingIndex(1 << 30);
}

// Each pass resolves one name, and the first child that matches is taken for good. If two children
// are named A and only the second holds B, "A/B" finds nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t cut = path.find('/');
        std::string_view name = path.substr(0, cut);
        const Transform* next = nullptr;
        for (Transform* child : current->Children())
            if (child->GetGameObject()->Name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (cut == std::string_view::npos) break;
        path = path.substr(cut + 1);
    }
    // An empty path never leaves this object and gives null, while a trailing slash, as in "A/",
    // still gives A.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// The walk starts at this object, so a transform counts as a child of itself; a null ancestor
// gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    // ChildCount closes any holes, so back() is a real child. The loop ends only because SetParent
    // takes that child out of this list.
    while (ChildCount() > 0)
        m_Children.back()->SetParent(nullptr, true);
}

} // namespace Engine

ENGINE_TYPE(Engine::Transform, "Engine.Transform") {
    type.Base<Engine::Component>().Abstract();
}

ENGINE_TYPE(Engine::Transform::Space, "Engine.Space") {
    type.Value("World", Self::World).Value("Self", Self::Self);
}
