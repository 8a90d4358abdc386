#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Mathf.h"

namespace Engine {
class Camera;
}

namespace PelkMesh {
class MeshAnimator;
class MeshAnimatorMultiplexer;
} // namespace PelkMesh

namespace Aerivo::Utility {

// Boxes, visibility and parenting of scene objects, as the game's components ask for them.
class AerivoExtensions {
public:
    // The box around every renderer of kind T on the object and its active children; a renderer with a zero-size
    // box counts as a point at its own position, and with no renderer at all the box is a point at the object.
    template <class T> static Engine::Bounds CalculateRendererBounds(const Engine::GameObject* object);
    // Whether a renderer of kind T on the object or its active children was drawn by some camera.
    template <class T> static bool IsVisible(const Engine::GameObject* object);

    // Makes the transform a child of the parent; with a parent its local position and rotation are reset and its
    // local scale is one. Without one it is only unparented, keeping its local values.
    static void AffixTo(Engine::Transform* transform, Engine::Transform* parent);

    // A zero-size box at the multiplexer grown by the full box of each of its animators.
    static Engine::Bounds CalcFullBounds(PelkMesh::MeshAnimatorMultiplexer* multiplexer);
    // The box of every mesh of every frame of the animator's animation in world space, its depth range always
    // reaching depth 1; a zero-size box at the animator when it has no animation.
    static Engine::Bounds CalcFullBounds(const PelkMesh::MeshAnimator* animator);

    // What the camera sees at world depth z: the box between the viewport corners (0, 0) and (1, 1) there.
    static Engine::Bounds BoundsAtZ(const Engine::Camera* camera, float z);
};

template <class T> Engine::Bounds AerivoExtensions::CalculateRendererBounds(const Engine::GameObject* object) {
    constexpr float inf = Engine::Mathf::Infinity;
    Engine::Vector3 min(inf, inf, inf);
    Engine::Vector3 max(-inf, -inf, -inf);
    for (const T* renderer : object->GetComponentsInChildren<T>()) {
        Engine::Bounds box = renderer->GetBounds();
        if (box.Size() == Engine::Vector3::Zero()) box.center = renderer->GetTransform()->Position();
        min = Engine::Vector3::Min(min, box.Min());
        max = Engine::Vector3::Max(max, box.Max());
    }
    const Engine::Vector3 origin = object->GetTransform()->Position();
    for (int axis = 0; axis < 3; ++axis) {
        if (min[axis] == inf) min[axis] = origin[axis];
        if (max[axis] == -inf) max[axis] = origin[axis];
    }
    Engine::Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

template <class T> bool AerivoExtensions::IsVisible(const Engine::GameObject* object) {
    for (const T* renderer : object->GetComponentsInChildren<T>())
        if (renderer->IsVisible()) return true;
    return false;
}

} // namespace Aerivo::Utility
