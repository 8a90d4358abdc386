/*
 * Evaluates a value over time from keys sorted by time, and edits those keys. The constructors and
 * SetKeys sort the whole list, while AddKey and MoveKey insert at the sorted place; Evaluate
 * relies on that order for its binary search. A time outside the keys is first wrapped or clamped
 * into their range, then the segment around it is blended as a cubic from both keys' values and
 * tangents.
 */
#include "engine/core/math/AnimationCurve.h"

#include "engine/core/math/Mathf.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Maps a time outside the curve back into its range. With start 1 and length 2, time 3.5 loops to
// 1.5 and ping-pongs to 2.5.
float WrapTime(float time, float start, float length, WrapMode mode) {
    switch (mode) {
        case WrapMode::Loop:
            return start + Mathf::Repeat(time - start, length);
        case WrapMode::PingPong:
            return start + Mathf::PingPong(time - start, length);
        case WrapMode::Clamp:
            break;
    }
    return Mathf::Clamp(time, start, start + length);
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    m_Keys = std::move(keys);
    // Stable because equal times are accepted here, unlike in AddKey: the first of such keys ends
    // the segment before them and the last starts the one after, so their given order matters.
    std::stable_sort(m_Keys.begin(), m_Keys.end(), EarlierThan);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0.0f;
    if (m_Keys.size() == 1 || std::isnan(time)) return m_Keys.front().value;
    const float start = m_Keys.front().time;
    const float end = m_Keys.back().time;
    const float length = end - start;
    // All keys share one time, so there is no range to wrap into.
    if (length <= 0.0f) return m_Keys.front().value;
    if (time < start)
        time = WrapTime(time, start, length, preWrapMode);
    else if (time > end)
        time = WrapTime(time, start, length, postWrapMode);
    if (time >= end) return m_Keys.back().value;
    if (time <= start) return m_Keys.front().value;

    // The last key at or before time; keys sharing a time leave a zero-length segment that is skipped.
    const auto right =
        std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // For a time strictly inside the range, upper_bound returns neither begin nor end, so both
    // neighbours exist, and k1 is later than k0, which keeps dt above zero.
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights for the two values (h00, h01) and the two tangents (h10, h11). Tangents are
    // slopes per unit of time, hence the factor dt below. From value 0 at time 0 to 10 at time 2
    // with flat tangents, time 0.5 gives s = 0.25, h01 = 0.15625 and a result of 1.5625.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // The first key that is not earlier is both the insertion point and the only place where an
    // equal time needs checking.
    const auto at = std::lower_bound(m_Keys.begin(), m_Keys.end(), key, EarlierThan);
    if (at != m_Keys.end() && at->time == key.time) return -1;
    const auto index = at - m_Keys.begin();
    m_Keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe(time, value));
    // Only the new key is smoothed; its neighbours keep their tangents.
    if (index >= 0) SmoothTangents(index, 0.0f);
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) return -1;
    // Checked before the erase so that a refusal leaves the curve untouched. The index can change:
    // with keys at 0, 1 and 2, moving key 0 to time 1.5 returns 1.
    for (int i = 0; i < Length(); ++i)
        if (i != index && m_Keys[i].time == key.time) return -1;
    m_Keys.erase(m_Keys.begin() + index);
    return AddKey(key);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return false;
    m_Keys.erase(m_Keys.begin() + index);
    return true;
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    if (index < 0 || index >= Length()) return;
    Keyframe& key = m_Keys[index];
    const bool hasPrevious = index > 0;
    const bool hasNext = index + 1 < Length();
    auto slope = [](const Keyframe& a, const Keyframe& b) {
        const float dt = b.time - a.time;
        // Neighbours at the same time count as flat instead of dividing by zero.
        return dt != 0.0f ? (b.value - a.value) / dt : 0.0f;
    };
    float tangent = 0.0f;
    if (hasPrevious && hasNext) {
        const float incoming = slope(m_Keys[index - 1], key);
        const float outgoing = slope(key, m_Keys[index + 1]);
        // Weight -1..1 becomes a blend factor of 0..1: with slopes 1 and 3, weight 0 gives 2 and
        // weight 0.5 gives 2.5.
        tangent = Mathf::Lerp(incoming, outgoing, (Mathf::Clamp(weight, -1.0f, 1.0f) + 1.0f) * 0.5f);
    } else if (hasPrevious) {
        tangent = slope(m_Keys[index - 1], key);
    } else if (hasNext) {
        tangent = slope(key, m_Keys[index + 1]);
    }
    key.inTangent = tangent;
    key.outTangent = tangent;
}

const Keyframe& AnimationCurve::operator[](int index) const {
    if (index < 0 || index >= Length())
        throw std::out_of_range("AnimationCurve key index " + std::to_string(index) + " is out of range (" +
                                std::to_string(Length()) + " keys)");
    return m_Keys[index];
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    // With both tangents equal to the line's slope, the cubic reduces to that line. Swapped times
    // give the same slope, and the constructor sorts the keys.
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, tangent, tangent),
                          Keyframe(timeEnd, valueEnd, tangent, tangent)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
    return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

} // namespace Engine
