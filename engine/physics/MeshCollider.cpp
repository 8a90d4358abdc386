/*
 * Keeps a triangle mesh in local space and finds the nearest triangle a ray hits by testing them
 * one after another with the Möller-Trumbore method. SetMesh checks the whole index list before
 * storing it, which is why RaycastWorld can index the vertices without checks. The local box
 * computed there serves GetBounds; ray casts do not consult it.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    // Both checks come before any member is changed, so a refused mesh leaves the previous one in
    // place.
    if (triangles.size() % 3 != 0) {
        Log::Error("A MeshCollider's triangle list must hold three indices per triangle.", this);
        return;
    }
    for (int index : triangles)
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            Log::ErrorFormat("A MeshCollider's triangle index {0} is out of range (0..{1}).", index,
                             static_cast<int>(vertices.size()) - 1);
            return;
        }
    m_Vertices = std::move(vertices);
    m_Triangles = std::move(triangles);
    m_Min = m_Max = m_Vertices.empty() ? Vector3::Zero() : m_Vertices.front();
    for (const Vector3& v : m_Vertices) {
        m_Min = Vector3::Min(m_Min, v);
        m_Max = Vector3::Max(m_Max, v);
    }
}

void MeshCollider::Clear() {
    m_Vertices.clear();
    m_Triangles.clear();
    m_Min = m_Max = Vector3::Zero();
}

Bounds MeshCollider::GetBounds() const {
    if (m_Vertices.empty()) return Bounds(GetTransform()->Position(), Vector3::Zero());
    return LocalBoundsToWorld(m_Min, m_Max);
}

bool MeshCollider::RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance,
                                RaycastHit& hit) const {
    Vector3 o, d;
    if (m_Triangles.empty() || !ToLocal(origin, direction, o, d)) return false;
    float best = maxDistance;
    int bestTriangle = -1;
    Vector3 bestNormal;
    for (size_t i = 0; i + 2 < m_Triangles.size(); i += 3) {
        const Vector3& a = m_Vertices[static_cast<size_t>(m_Triangles[i])];
        const Vector3& b = m_Vertices[static_cast<size_t>(m_Triangles[i + 1])];
        const Vector3& c = m_Vertices[static_cast<size_t>(m_Triangles[i + 2])];
        const Vector3 e1 = b - a, e2 = c - a;
        const Vector3 p = Vector3::Cross(d, e2);
        const float det = Vector3::Dot(e1, p);
        // Near zero, the ray runs parallel to the triangle or the triangle has no area, and the
        // division below would blow up.
        if (std::fabs(det) < 1e-12f) continue;
        const float inv = 1.0f / det;
        const Vector3 s = o - a;
        // The hit point is a + u * e1 + v * e2, inside the triangle when u and v are not negative
        // and their sum is at most 1: u = 0.7 with v = 0.5 lies outside.
        const float u = Vector3::Dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        const Vector3 q = Vector3::Cross(s, e1);
        const float v = Vector3::Dot(d, q) * inv;
        if (v < 0.0f || u + v > 1.0f) continue;
        const float t = Vector3::Dot(e2, q) * inv;
        // Drops hits behind the origin or beyond the nearest so far. Of two triangles at the same
        // distance, the later one wins.
        if (t < 0.0f || t > best) continue;
        best = t;
        bestTriangle = static_cast<int>(i / 3);
        bestNormal = Vector3::Cross(e1, e2);
        if (Vector3::Dot(bestNormal, d) > 0.0f) bestNormal = -bestNormal; // face the ray
    }
    if (bestTriangle < 0) return false;
    hit.distance = best;
    hit.point = origin + direction * best;
    hit.normal = NormalToWorld(bestNormal);
    hit.triangleIndex = bestTriangle;
    return true;
}

} // namespace Engine
