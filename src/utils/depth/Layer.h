#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace PelkUtils::Depth {

// A node of a tree of flat objects ordered along the view axis. Each layer occupies a slab: a slot of
// Spacing for itself, then the slabs of its child layers in sibling order, so a subtree moves forward or
// back as a block and Rank counts the Spacing steps a layer lies in front of its root. Larger depth is
// nearer a camera looking along +z (depth = -local z).
class Layer : public Engine::Behaviour {
public:
    static constexpr float Spacing = 0.125f;
    static constexpr Engine::Vector3 Direction() { return {0.0f, 0.0f, -1.0f}; }

    Layer() = default;
    // A copy starts without a tree; it registers again when it wakes.
    Layer(const Layer& other) : Engine::Behaviour(other) {}

    // Raised on a layer whose depth changed, and on every layer below it.
    Engine::EventSink<Layer*> OnDepthDidChange() { return m_OnDepthDidChange; }

    // Makes the layer the child at index (negative i counts as -i-1, beyond the end appends), moving its
    // transform under this one at the matching sibling position, world position kept, and pushing the
    // later slabs back.
    void Add(Layer* layer) { Insert(ChildCount(), layer); }
    void Insert(int index, Layer* layer);
    // Only for a child of this layer: detaches it to the scene root, where it keeps its position.
    void Remove(Layer* layer);
    bool Contains(const Layer* layer) const;
    // A member's index; for any other layer the index it would take by sibling order.
    int IndexOf(const Layer* layer) const;
    std::vector<Layer*> GetChildren() const;
    int ChildCount() const { return m_ChildList ? static_cast<int>(m_ChildList->size()) : 0; }

    // The cached parent layer, else the Layer on the transform's direct parent object only.
    Layer* Parent();
    Layer* Root();
    Engine::Transform* Transform() const { return GetTransform(); }
    // Never below Spacing (reading a smaller value stores Spacing).
    float Thickness();
    // Stored as given; nothing else moves.
    void SetThickness(float thickness) { m_Thickness = thickness; }
    // 8 x (root z - own z), halves to the even neighbour.
    int Rank();
    // The sign of the difference of the sibling indices.
    int Compare(const Layer* a, const Layer* b) const;

    // While set, enabling or disabling a layer leaves the tree alone (one flag for every layer).
    static bool IsLayerRegistrationDisabled() { return s_IsLayerRegistrationDisabled; }
    static void SetIsLayerRegistrationDisabled(bool disabled) { s_IsLayerRegistrationDisabled = disabled; }
    // Rebuilds the tree of the root and its active descendants from scratch, parents before children.
    static void RefreshTree(Layer* root);
    // For each transform in order: a layer forgets its tree and registers again; a plain object is
    // flattened to its parent's depth (local z 0).
    static void RefreshTree(const std::vector<Engine::Transform*>& transforms);

    static void ResetStatics() { s_IsLayerRegistrationDisabled = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Event<Layer*> m_OnDepthDidChange;

    ENGINE_TYPE_ACCESS(Layer);

    float LocalDepth() const;
    // Moves along the direction to the depth and notifies the subtree.
    void SetLocalDepth(float depth);
    void NotifyDepthChanged();
    void RegisterWithParent();
    void InsertChild(int index, Layer* child);
    void RemoveChild(Layer* child);
    void ChangeThicknessAt(int index, float delta, int indexDelta);
    void ClearTree();
    std::vector<Engine::Ref<Layer>>& ChildList();
    std::unordered_map<uint64_t, int>& ChildTable();

    static bool s_IsLayerRegistrationDisabled;

    std::optional<std::vector<Engine::Ref<Layer>>> m_ChildList;
    std::optional<std::unordered_map<uint64_t, int>> m_ChildTable;
    Engine::Ref<Layer> m_Parent;
    float m_Thickness = 0.0f;
};

} // namespace PelkUtils::Depth
