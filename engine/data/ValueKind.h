#pragma once

namespace Engine {

// What a serialized value is, as the readers and writers see it.
enum class ValueKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    OptionalString,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Color32,
    Rect,
    Bounds,
    AnimationCurve,
    Gradient,
    List,
    Record,
    ObjectRef,
    AssetRef,
};

} // namespace Engine
