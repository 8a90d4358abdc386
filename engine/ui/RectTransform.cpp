/*
 * Computes a rectangle from its parent's and keeps the pivot's place in step with the Transform.
 * Sizes are not cached: GetRect works them out anew by walking up the parents. Placement has two
 * sources, m_AnchoredPosition and the Transform's local position, and SyncPlacement settles which
 * one is newer before Write stores the result. A method that changes a layout field therefore
 * syncs first, directly or through AnchoredPosition, then changes the field, then calls Write.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

#include <vector>

namespace Engine::UI {

namespace {

// Each axis has its own fraction, taken from t.x and t.y.
Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* existing = object->GetComponent<RectTransform>()) return existing;
    return object->AddComponent<RectTransform>();
}

// Looks at the direct parent only; a parent without a RectTransform ends the chain, even if one
// sits higher up.
RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform() ? GetTransform()->Parent() : nullptr;
    return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

// With a parent 200 wide, anchors 0 to 1 and a size delta of -20, the width is 200 x 1 - 20 = 180;
// a pivot of 0.5 then puts the left edge at -90. Position plays no part, so no sync is needed
// before calling this.
Rect RectTransform::GetRect() const {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2();
    const Vector2 size(parentSize.x * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x,
                       parentSize.y * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y);
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

// The result is in the parent's own space, whose origin is the parent's pivot. In a parent 200
// wide with pivot 0.5, x starts at -100, so anchors at 1 give -100 + 200 = 100.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return {};
    const Rect r = parent->GetRect();
    const Vector2 t = Lerp(m_AnchorMin, m_AnchorMax, m_Pivot);
    return {r.x + r.width * t.x, r.y + r.height * t.y};
}

void RectTransform::SyncPlacement() {
    Transform* transform = GetTransform();
    if (!transform) return;
    const Vector3 local = transform->LocalPosition();
    const Vector2 reference = AnchorReference();
    // A local position that differs from the last written one was set from outside and wins.
    // Before the first write there is nothing to compare with, so m_AnchoredPosition wins. If only
    // the parent's size changed, the local position still equals m_Written and Write moves the
    // object to its new reference point.
    if (m_HasWritten && (local.x != m_Written.x || local.y != m_Written.y))
        m_AnchoredPosition = Vector2(local.x, local.y) - reference;
    Write();
}

void RectTransform::Write() {
    Transform* transform = GetTransform();
    if (!transform) return;
    const Vector2 target = AnchorReference() + m_AnchoredPosition;
    const Vector3 local = transform->LocalPosition();
    // Leaves the Transform alone when nothing moved, and keeps its z, which the rectangle does not
    // control.
    if (local.x != target.x || local.y != target.y) transform->SetLocalPosition({target.x, target.y, local.z});
    m_Written = target;
    m_HasWritten = true;
}

// World positions combine the local positions of all levels, so each rectangle in the chain has to
// be up to date before a world matrix is read. The list is gathered from this object upwards and
// then walked backwards, parents first.
void RectTransform::SyncAncestors() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->ParentRect())
        chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->SyncPlacement();
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    // Has to come before the anchor changes: an outside move is turned into an anchored position
    // using the anchors in force when it was made. The other setters follow the same order.
    SyncPlacement();
    m_AnchorMin = value;
    Write();
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    SyncPlacement();
    m_AnchorMax = value;
    Write();
}

void RectTransform::SetPivot(const Vector2& value) {
    SyncPlacement();
    m_Pivot = value;
    Write();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    SyncPlacement();
    m_SizeDelta = value;
    Write();
}

// Not const, because reading may first take over a position set on the Transform.
Vector2 RectTransform::AnchoredPosition() {
    SyncPlacement();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    SyncPlacement();
    m_AnchoredPosition = value;
    Write();
}

Vector2 RectTransform::OffsetMin() {
    const Vector2 position = AnchoredPosition();
    return {position.x - m_SizeDelta.x * m_Pivot.x, position.y - m_SizeDelta.y * m_Pivot.y};
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size delta
// 100 and position 0, the offsets are -50 and 50; setting the lower one to -30 gives a size delta
// of 80 and a position of 10, so the upper one stays 10 + 40 = 50. OffsetMin does the sync.
void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 offset = value - OffsetMin();
    m_SizeDelta = m_SizeDelta - offset;
    m_AnchoredPosition = m_AnchoredPosition + Vector2(offset.x * (1.0f - m_Pivot.x), offset.y * (1.0f - m_Pivot.y));
    Write();
}

Vector2 RectTransform::OffsetMax() {
    const Vector2 position = AnchoredPosition();
    return {position.x + m_SizeDelta.x * (1.0f - m_Pivot.x), position.y + m_SizeDelta.y * (1.0f - m_Pivot.y)};
}

// The mirror case: size grows by the offset and the pivot moves by its own share of it, which
// holds the lower-left corner still.
void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 offset = value - OffsetMax();
    m_SizeDelta = m_SizeDelta + offset;
    m_AnchoredPosition = m_AnchoredPosition + Vector2(offset.x * m_Pivot.x, offset.y * m_Pivot.y);
    Write();
}

void RectTransform::SetSizeWithCurrentAnchors(RectTransformAxis axis, float size) {
    SyncPlacement();
    const int a = static_cast<int>(axis);
    const RectTransform* parent = ParentRect();
    Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2();
    Vector2 anchorMin = m_AnchorMin, anchorMax = m_AnchorMax;
    // Solves the size formula for the size delta. With a parent 400 wide and anchors 0.25 to 0.75,
    // a size of 300 needs 300 - 400 x 0.5 = 100.
    Axis(m_SizeDelta, a) = size - Axis(parentSize, a) * (Axis(anchorMax, a) - Axis(anchorMin, a));
    Write();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectTransformEdge edge, float inset, float size) {
    SyncPlacement();
    const int a = (edge == RectTransformEdge::Top || edge == RectTransformEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectTransformEdge::Top || edge == RectTransformEdge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    // Both anchors meet on the edge, so the parent's size drops out and the size delta is the size
    // itself.
    Axis(m_AnchorMin, a) = anchor;
    Axis(m_AnchorMax, a) = anchor;
    Axis(m_SizeDelta, a) = size;
    const float pivot = Axis(m_Pivot, a);
    // The distance from the edge to the pivot, negative when measured back from the top or right.
    // With inset 10, size 100 and pivot 0.5 it is 60 from the left edge and -60 from the right.
    Axis(m_AnchoredPosition, a) = end ? -(inset + size * (1.0f - pivot)) : inset + size * pivot;
    Write();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.XMin(), r.YMin(), 0.0f), Vector3(r.XMin(), r.YMax(), 0.0f), Vector3(r.XMax(), r.YMax(), 0.0f),
            Vector3(r.XMax(), r.YMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    SyncAncestors();
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 toWorld = GetTransform()->LocalToWorldMatrix();
    for (Vector3& corner : corners)
        corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
}

} // namespace Engine::UI

// m_Written and m_HasWritten are not registered: they describe the last write to the Transform,
// not the layout.
ENGINE_TYPE(Engine::UI::RectTransform, "Engine.UI.RectTransform") {
    type.Base<Engine::Component>()
        .Field("m_AnchorMin", &Self::m_AnchorMin)
        .Field("m_AnchorMax", &Self::m_AnchorMax)
        .Field("m_Pivot", &Self::m_Pivot)
        .Field("m_SizeDelta", &Self::m_SizeDelta)
        .Field("m_AnchoredPosition", &Self::m_AnchoredPosition);
}
