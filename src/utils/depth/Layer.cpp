/*
 * Stacks sibling layers in depth by keeping a child list, an index table and a thickness per
 * layer, and shifting local depths as layers come and go. Enabling registers a layer with its
 * parent and disabling takes it out; Insert and Remove also reparent the transform. Both routes go
 * through InsertChild and RemoveChild, whose ChangeThicknessAt moves the later siblings and
 * carries the size change up through the ancestors. List and table must change together, since
 * membership is looked up in the table while the shifting walks the list.
 */
#include "src/utils/depth/Layer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(PelkUtils::Depth::Layer, "PelkUtils.Depth.Layer") {
    type.Base<Engine::Behaviour>();
}

namespace PelkUtils::Depth {

bool Layer::s_IsLayerRegistrationDisabled = false;

ENGINE_STATIC_RESET(Layer::ResetStatics);

namespace {
// Lists parents before their children, which RefreshTree relies on: clearing a parent after a
// child had registered would drop that child. The starting transform is added without an active
// check.
void CollectActive(Engine::Transform* transform, std::vector<Engine::Transform*>& out) {
    out.push_back(transform);
    for (Engine::Transform* child : transform->Children()) {
        if (child->GetGameObject()->ActiveInHierarchy()) CollectActive(child, out);
    }
}
} // namespace

std::vector<Engine::Ref<Layer>>& Layer::ChildList() {
    if (!m_ChildList) m_ChildList.emplace();
    return *m_ChildList;
}

std::unordered_map<uint64_t, int>& Layer::ChildTable() {
    if (!m_ChildTable) m_ChildTable.emplace();
    return *m_ChildTable;
}

bool Layer::Contains(const Layer* layer) const {
    return layer && m_ChildTable && m_ChildTable->count(layer->CreationOrder()) > 0;
}

int Layer::IndexOf(const Layer* layer) const {
    if (!layer) return -1;
    if (m_ChildTable) {
        auto it = m_ChildTable->find(layer->CreationOrder());
        if (it != m_ChildTable->end()) return it->second;
    }
    if (!m_ChildList) return 0;
    // The list follows sibling order, so the first child not before the layer is its place.
    const auto& list = *m_ChildList;
    auto it =
        std::lower_bound(list.begin(), list.end(), layer, [this](const Engine::Ref<Layer>& child, const Layer* l) {
            return child && Compare(child.Get(), l) < 0;
        });
    return std::min(static_cast<int>(it - list.begin()), ChildCount());
}

std::vector<Layer*> Layer::GetChildren() const {
    std::vector<Layer*> children;
    if (!m_ChildList) return children;
    for (const auto& child : *m_ChildList) {
        if (child) children.push_back(child.Get());
    }
    return children;
}

Layer* Layer::Parent() {
    if (Layer* cached = m_Parent.Get()) return cached;
    Engine::Transform* parent = GetTransform()->Parent();
    if (!parent) return nullptr;
    Layer* layer = parent->GetComponent<Layer>();
    m_Parent = layer;
    return layer;
}

Layer* Layer::Root() {
    Layer* layer = this;
    // Stale cached parents could form a loop; no real hierarchy is this deep.
    for (int step = 0; step < 4096; ++step) {
        Layer* parent = layer->Parent();
        if (!parent || parent == this) break;
        layer = parent;
    }
    return layer;
}

float Layer::Thickness() {
    if (m_Thickness < Spacing) m_Thickness = Spacing;
    return m_Thickness;
}

int Layer::Rank() {
    const Engine::Vector3 offset = GetTransform()->Position() - Root()->GetTransform()->Position();
    // The factor 8 is 1 / Spacing, so a layer at z = -0.375 under a root at z = 0 has rank 3.
    // Rounding absorbs small float errors from repeated shifts.
    return static_cast<int>(std::nearbyint(Engine::Vector3::Dot(offset, Direction()) * 8.0f));
}

int Layer::Compare(const Layer* a, const Layer* b) const {
    const int difference = a->GetTransform()->GetSiblingIndex() - b->GetTransform()->GetSiblingIndex();
    return (difference > 0) - (difference < 0);
}

float Layer::LocalDepth() const {
    return Engine::Vector3::Dot(GetTransform()->LocalPosition(), Direction());
}

void Layer::SetLocalDepth(float depth) {
    Engine::Transform* transform = GetTransform();
    // Adding only the difference along the axis leaves x and y alone: going from depth 0.125 to
    // 0.25 takes local z from -0.125 to -0.25.
    transform->SetLocalPosition(transform->LocalPosition() + Direction() * (depth - LocalDepth()));
    NotifyDepthChanged();
}

void Layer::NotifyDepthChanged() {
    m_OnDepthDidChange.Raise(this);
    for (Layer* child : GetChildren())
        child->NotifyDepthChanged();
}

void Layer::Insert(int index, Layer* layer) {
    if (!layer) {
        Engine::Log::Error("Layer::Insert needs a layer", this);
        return;
    }
    // Tested before anything is detached, so a refused insert leaves both trees as they were.
    if (layer == this || GetTransform()->IsChildOf(layer->GetTransform())) {
        Engine::Log::Error(layer->ToString() + " cannot become a child of its own descendant " + ToString(), this);
        return;
    }
    // When the old parent is this layer, the index is limited against the list without the moved
    // layer: with A, B and C, inserting A at 3 becomes 2, the end.
    if (Layer* previous = layer->Parent()) previous->Remove(layer);

    // Maps -1 to 0 and -3 to 2.
    if (index < 0) index = -index - 1;
    index = std::min(index, ChildCount());

    Engine::Transform* transform = GetTransform();
    const std::vector<Layer*> children = GetChildren();
    // Plain objects can sit between child layers, so a list index is not a sibling index. The
    // layer goes right after the preceding child layer, or at the first one's place for index 0,
    // or last when there are none.
    int sibling = transform->ChildCount();
    if (index > 0 && index - 1 < static_cast<int>(children.size()))
        sibling = children[static_cast<size_t>(index - 1)]->GetTransform()->GetSiblingIndex() + 1;
    else if (index < static_cast<int>(children.size()))
        sibling = children[static_cast<size_t>(index)]->GetTransform()->GetSiblingIndex();

    Engine::Transform* child = layer->GetTransform();
    child->SetParent(transform, true);
    child->SetSiblingIndex(sibling);
    // Waking under this layer (leaving an inactive parent) may already have registered it at its sibling
    // place; the explicit index wins.
    if (Contains(layer)) RemoveChild(layer);
    InsertChild(std::min(index, ChildCount()), layer);
    layer->m_Parent = this;
}

void Layer::Remove(Layer* layer) {
    if (!layer || layer->Parent() != this) return;
    // Cleared before the transform moves, as Parent() would otherwise keep answering with the
    // cached layer.
    layer->m_Parent = nullptr;
    layer->GetTransform()->SetParent(nullptr, true);
    if (Contains(layer)) RemoveChild(layer);
}

// The new child takes the depth of the one it displaces, or this layer's current thickness when
// appended. For childless layers of thickness 0.125, the first lands at 0.125 and the second at
// 0.25, because each insertion adds 0.125 to the parent.
void Layer::InsertChild(int index, Layer* child) {
    auto& list = ChildList();
    const float depth = index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)]
                            ? list[static_cast<size_t>(index)]->LocalDepth()
                            : Thickness();
    child->SetLocalDepth(depth);
    list.insert(list.begin() + index, Engine::Ref<Layer>(child));
    ChildTable()[child->CreationOrder()] = index;
    ChangeThicknessAt(index, child->Thickness(), 1);
}

void Layer::RemoveChild(Layer* child) {
    auto& table = ChildTable();
    auto it = table.find(child->CreationOrder());
    if (it == table.end()) return;
    const int index = it->second;
    // Runs while the child is still listed, so index + 1 is the first later sibling; erasing first
    // would leave that sibling unshifted.
    ChangeThicknessAt(index, -child->Thickness(), -1);
    auto& list = ChildList();
    if (index < static_cast<int>(list.size())) list.erase(list.begin() + index);
    table.erase(child->CreationOrder());
}

void Layer::ChangeThicknessAt(int index, float delta, int indexDelta) {
    auto& list = ChildList();
    auto& table = ChildTable();
    for (size_t i = static_cast<size_t>(index) + 1; i < list.size(); ++i) {
        Layer* later = list[i].Get();
        if (!later) continue;
        table[later->CreationOrder()] += indexDelta;
        later->SetLocalDepth(later->LocalDepth() + delta);
    }
    m_Thickness = Thickness() + delta;
    Layer* parent = Parent();
    // Ancestors get an index change of 0, as only depths move in their lists. An unregistered
    // layer ends the climb; its whole thickness is counted when it registers.
    if (parent && parent->Contains(this)) parent->ChangeThicknessAt(parent->IndexOf(this), delta, 0);
}

void Layer::RegisterWithParent() {
    Layer* parent = Parent();
    // The membership test keeps a repeated enable from counting the layer's thickness twice.
    if (parent && !parent->Contains(this)) parent->InsertChild(parent->IndexOf(this), this);
}

void Layer::ClearTree() {
    m_ChildList.reset();
    m_ChildTable.reset();
    m_Parent = nullptr;
    // The next Thickness() read raises this to Spacing, the layer's own slot, before children add
    // to it.
    m_Thickness = 0.0f;
}

void Layer::OnEnable() {
    if (s_IsLayerRegistrationDisabled) return;
    Engine::Transform* transform = GetTransform();
    Engine::Vector3 scale = transform->LocalScale();
    // Depths are set in local space but Rank measures world space, so another z scale would make
    // the two disagree.
    scale.z = 1.0f;
    transform->SetLocalScale(scale);
    RegisterWithParent();
}

void Layer::OnDisable() {
    if (s_IsLayerRegistrationDisabled) return;
    Layer* parent = Parent();
    if (parent && parent->Contains(this)) parent->RemoveChild(this);
}

void Layer::RefreshTree(Layer* root) {
    if (!root) return;
    std::vector<Engine::Transform*> transforms;
    CollectActive(root->GetTransform(), transforms);
    RefreshTree(transforms);
}

void Layer::RefreshTree(const std::vector<Engine::Transform*>& transforms) {
    for (Engine::Transform* transform : transforms) {
        if (!transform) continue;
        if (Layer* layer = transform->GetComponent<Layer>()) {
            layer->ClearTree();
            layer->RegisterWithParent();
        } else {
            Engine::Vector3 position = transform->LocalPosition();
            position.z = 0.0f;
            transform->SetLocalPosition(position);
        }
    }
}

} // namespace PelkUtils::Depth
