/*
 * Stores triangle geometry and keeps its arrays consistent when one of them is replaced. The
 * setters test readability first, then the new data against the vertex count, and leave the old
 * data in place when they refuse. Positions are the reference for the other arrays, so they must
 * be set first; replacing them drops whatever no longer fits. Changes to the arrays raise
 * m_Version, while setting or recalculating the bounds alone does not.
 */
#include "engine/render/Mesh.h"
#include "engine/data/Reflect.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// The accessors return references, so the empty result for an unreadable mesh has to outlive the
// call.
const std::vector<Vector3> s_NoVectors3;
const std::vector<int> s_NoInts;
const std::vector<Color> s_NoColors;
const std::vector<Vector2> s_NoVectors2;
} // namespace

// m_Readable and m_Version are not copied: the new mesh starts readable at version 1, even when
// the source no longer is, because its arrays are read directly here.
Mesh::Mesh(const Mesh& other)
    : Object(other), m_Vertices(other.m_Vertices), m_Triangles(other.m_Triangles), m_Colors(other.m_Colors),
      m_UV(other.m_UV), m_Normals(other.m_Normals), m_Bounds(other.m_Bounds) {}

Asset<Mesh> Mesh::Create(std::vector<Vector3> vertices, std::vector<int> triangles, std::vector<Color> colors,
                         std::vector<Vector2> uv, std::string name) {
    auto mesh = std::make_shared<Mesh>();
    if (!name.empty()) mesh->SetName(std::move(name));
    // Positions go in first because the colour and uv checks compare against VertexCount(). A
    // refused array is simply left out, and the mesh is still returned.
    mesh->SetVertices(std::move(vertices));
    if (!colors.empty()) mesh->SetColors(std::move(colors));
    if (!uv.empty()) mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

bool Mesh::CheckReadable() const {
    if (m_Readable) return true;
    Log::Error(Format("Mesh '{0}' is not readable: its data was handed to the renderer with "
                      "markNoLongerReadable.",
                      Name()),
               this);
    return false;
}

const std::vector<Vector3>& Mesh::Vertices() const {
    return CheckReadable() ? m_Vertices : s_NoVectors3;
}

const std::vector<int>& Mesh::Triangles() const {
    return CheckReadable() ? m_Triangles : s_NoInts;
}

const std::vector<Color>& Mesh::Colors() const {
    return CheckReadable() ? m_Colors : s_NoColors;
}

const std::vector<Vector2>& Mesh::UV() const {
    return CheckReadable() ? m_UV : s_NoVectors2;
}

const std::vector<Vector3>& Mesh::Normals() const {
    return CheckReadable() ? m_Normals : s_NoVectors3;
}

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
    if (!CheckReadable()) return;
    m_Vertices.assign(vertices.begin(), vertices.end());
    FitToVertices();
}

void Mesh::SetVertices(std::vector<Vector3>&& vertices) {
    if (!CheckReadable()) return;
    m_Vertices = std::move(vertices);
    FitToVertices();
}

// Tests only the upper end of the indices, since SetTriangles has already refused negative ones.
// Going from 4 vertices to 3 clears the whole list if it uses index 3; going from 4 to 5 keeps the
// triangles but clears 4 colours. The bounds are not touched here.
void Mesh::FitToVertices() {
    const size_t n = m_Vertices.size();
    if (!m_Colors.empty() && m_Colors.size() != n) m_Colors.clear();
    if (!m_UV.empty() && m_UV.size() != n) m_UV.clear();
    if (!m_Normals.empty() && m_Normals.size() != n) m_Normals.clear();
    for (int index : m_Triangles)
        if (index >= static_cast<int>(n)) {
            m_Triangles.clear();
            break;
        }
    ++m_Version;
}

void Mesh::SetTriangles(std::vector<int> triangles, bool calculateBounds) {
    if (!CheckReadable()) return;
    if (triangles.size() % 3 != 0) {
        Log::Error(Format("Mesh '{0}': the triangle list has {1} indices, not a multiple of 3; refused.", Name(),
                          static_cast<int>(triangles.size())),
                   this);
        return;
    }
    // The whole list is checked before it is stored, so a refusal leaves the previous triangles
    // intact. RecalculateNormals indexes m_Vertices with these values untested and relies on this
    // check.
    for (int index : triangles)
        if (index < 0 || index >= VertexCount()) {
            Log::Error(Format("Mesh '{0}': triangle index {1} is outside the {2} vertices; refused.", Name(), index,
                              VertexCount()),
                       this);
            return;
        }
    m_Triangles = std::move(triangles);
    if (calculateBounds) RecalculateBounds();
    ++m_Version;
}

// An empty array passes at any vertex count, which is how a caller removes a per-vertex attribute.
template <class T> static bool CheckLength(const Mesh& mesh, const char* what, const std::vector<T>& values) {
    if (values.empty() || static_cast<int>(values.size()) == mesh.VertexCount()) return true;
    Log::Error(Format("Mesh '{0}': {1} {2} for {3} vertices; refused.", mesh.Name(), static_cast<int>(values.size()),
                      what, mesh.VertexCount()),
               &mesh);
    return false;
}

void Mesh::SetColors(const std::vector<Color>& colors) {
    if (!CheckReadable() || !CheckLength(*this, "colours", colors)) return;
    m_Colors.assign(colors.begin(), colors.end());
    ++m_Version;
}

void Mesh::SetColors(std::vector<Color>&& colors) {
    if (!CheckReadable() || !CheckLength(*this, "colours", colors)) return;
    m_Colors = std::move(colors);
    ++m_Version;
}

void Mesh::SetColors(const std::vector<Color32>& colors) {
    if (!CheckReadable() || !CheckLength(*this, "colours", colors)) return;
    m_Colors.assign(colors.begin(), colors.end());
    ++m_Version;
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    if (!CheckReadable() || !CheckLength(*this, "uv", uv)) return;
    m_UV = std::move(uv);
    ++m_Version;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!CheckReadable() || !CheckLength(*this, "normals", normals)) return;
    m_Normals = std::move(normals);
    ++m_Version;
}

void Mesh::RecalculateBounds() {
    if (m_Vertices.empty()) {
        m_Bounds = Bounds();
        return;
    }
    // Starting from a real vertex instead of zero keeps the origin out of the box: x values from 5
    // to 8 give 5 to 8, not 0 to 8.
    Vector3 lo = m_Vertices[0], hi = m_Vertices[0];
    for (const Vector3& v : m_Vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_Bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    if (!CheckReadable()) return;
    std::vector<Vector3> normals(m_Vertices.size());
    for (size_t t = 0; t + 2 < m_Triangles.size(); t += 3) {
        const Vector3& a = m_Vertices[static_cast<size_t>(m_Triangles[t])];
        const Vector3& b = m_Vertices[static_cast<size_t>(m_Triangles[t + 1])];
        const Vector3& c = m_Vertices[static_cast<size_t>(m_Triangles[t + 2])];
        // Left unnormalized on purpose of weighting: the length is twice the triangle's area, so
        // larger triangles pull a shared vertex's normal further. For (0,0,0), (1,0,0), (0,1,0) it
        // is (0,0,1), and the opposite winding flips it.
        const Vector3 n = Vector3::Cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k)
            normals[static_cast<size_t>(m_Triangles[t + k])] += n;
    }
    for (auto& n : normals)
        n.Normalize();
    m_Normals = std::move(normals);
    ++m_Version;
}

void Mesh::Clear(bool keepVertexLayout) {
    (void)keepVertexLayout;
    if (!CheckReadable()) return;
    m_Vertices.clear();
    m_Triangles.clear();
    m_Colors.clear();
    m_UV.clear();
    m_Normals.clear();
    m_Bounds = Bounds();
    ++m_Version;
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    // One way: no method sets m_Readable back to true. The arrays are kept, and the Render
    // accessors still return them.
    if (markNoLongerReadable) m_Readable = false;
}

} // namespace Engine

ENGINE_TYPE(Engine::Mesh, "Engine.Mesh") {
    type.Base<Engine::Object>();
}
