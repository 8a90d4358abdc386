/*
 * Samples colour and alpha from two separate key lists and joins them into one Color. SetKeys
 * limits, clamps and sorts each list through Prepare and gives an empty one a single key, because
 * Sample needs sorted, non-empty keys. Evaluate runs Sample on both lists with the same t and
 * mode.
 */
#include "engine/core/math/Gradient.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

// Index of the first key with time >= t, or keys.size() when there is none.
template <typename Key> size_t NextKey(const std::vector<Key>& keys, float t) {
    return static_cast<size_t>(
        std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float value) { return k.time < value; }) -
        keys.begin());
}

// Value of the keys at t through get (key -> value) and lerp.
template <typename Key, typename Get, typename Mix>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Mix mix) {
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // Here t lies strictly between the end keys, so next is at least 1 and the left key exists.
    const size_t next = NextKey(keys, t);
    const Key& right = keys[next];
    // Fixed mode takes the key to the right: with keys at 0.3 and 0.7, t = 0.5 returns the one at
    // 0.7.
    if (mode == GradientMode::Fixed || right.time == t) return get(right);
    const Key& left = keys[next - 1];
    return mix(get(left), get(right), (t - left.time) / (right.time - left.time));
}

template <typename Key> void Prepare(std::vector<Key>& keys) {
    // Cut before sorting, so the survivors are the first in the caller's order, not the earliest
    // in time.
    if (keys.size() > static_cast<size_t>(Gradient::MaxKeys)) keys.resize(Gradient::MaxKeys);
    // NaN times must go before the sort, whose comparison needs a consistent order.
    for (Key& k : keys)
        k.time = std::isnan(k.time) ? 0.0f : Mathf::Clamp01(k.time);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

} // namespace

Gradient::Gradient()
    : m_ColorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, m_AlphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    Prepare(colorKeys);
    Prepare(alphaKeys);
    if (colorKeys.empty()) colorKeys.push_back({Color::White(), 0.0f});
    if (alphaKeys.empty()) alphaKeys.push_back({1.0f, 0.0f});
    m_ColorKeys = std::move(colorKeys);
    m_AlphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    t = std::isnan(t) ? 0.0f : Mathf::Clamp01(t);
    Color c = Sample(
        m_ColorKeys, t, m_Mode, [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float f) { return Color::LerpUnclamped(a, b, f); });
    // Replaces the alpha carried by the colour keys, which therefore has no effect on the result.
    c.a = Sample(
        m_AlphaKeys, t, m_Mode, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
    return c;
}

} // namespace Engine
