#pragma once

#include "engine/core/math/Keyframe.h"
#include "engine/core/math/WrapMode.h"

#include <initializer_list>
#include <vector>

namespace Engine {

// A curve of keys kept sorted by time, evaluated as cubic Hermite segments between neighbouring keys.
class AnimationCurve {
public:
    // Used before the first key and after the last one.
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // 0 for an empty curve, the key's value for a single key. A segment whose left out-tangent or right
    // in-tangent is infinite holds the left key's value.
    float Evaluate(float time) const;

    // The index of the new key, or -1 (nothing added) when a key already has this time.
    int AddKey(const Keyframe& key);
    // Adds a key with tangents smoothed from its neighbours.
    int AddKey(float time, float value);
    // Replaces the key at index and re-sorts; returns its new index, or -1 (nothing changed) when the index is
    // out of range or another key already has the new time.
    int MoveKey(int index, const Keyframe& key);
    // False (nothing removed) when the index is out of range.
    bool RemoveKey(int index);
    // Sets both tangents of the key at index from the slopes to its neighbours: weight -1 takes the incoming
    // slope, 1 the outgoing one, 0 their average. Out-of-range indices are ignored.
    void SmoothTangents(int index, float weight);

    const std::vector<Keyframe>& Keys() const { return m_Keys; }
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(m_Keys.size()); }
    // Throws std::out_of_range for an invalid index.
    const Keyframe& operator[](int index) const;

    // A straight line through (timeStart, valueStart) and (timeEnd, valueEnd); one key when the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-shaped ease with flat tangents at both ends; one key when the times are equal.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    std::vector<Keyframe> m_Keys;
};

} // namespace Engine
