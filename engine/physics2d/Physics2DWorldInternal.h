#pragma once

// Helpers shared by the files that implement Physics2DWorld (bodies and shapes, contacts, queries): the
// conversions to and from the physics library and its broad-phase query. Not part of the engine's interface.

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace Engine::Physics2DInternal {

inline b2Vec2 ToB2(const Vector2& v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
// The collider handle a fixture was made for (0: none).
inline uint32_t HandleOf(const b2Fixture* fixture) {
    return static_cast<uint32_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}
// One key for the pair of colliders, whatever their order.
inline uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}
inline bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// The rotation about z, in radians, of a (possibly tilted) rotation.
inline float AngleOf(const Quaternion& q) {
    const Vector3 right = q * Vector3::Right();
    return std::atan2(right.y, right.x);
}

template <class Visit> struct BroadPhaseQuery {
    const b2BroadPhase& broadPhase;
    Visit& visit;
    bool QueryCallback(int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        return visit(proxy->fixture, proxy->childIndex);
    }
};

// Calls visit(fixture, childIndex) for every proxy whose box overlaps `box`, until it returns false.
template <class Visit> void QueryBroadPhase(const b2World& world, const b2AABB& box, Visit&& visit) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    BroadPhaseQuery<std::remove_reference_t<Visit>> query{broadPhase, visit};
    broadPhase.Query(&query, box);
}

} // namespace Engine::Physics2DInternal
