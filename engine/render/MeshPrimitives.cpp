// The built-in shapes. Curved ones are made by revolving a profile (rings
// from top to bottom) about the Y axis; flat ones from quads. Every triangle
// is wound so that Cross(b - a, c - a) points outwards (see Mesh.h).
#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine::render {
namespace {

struct Ring {
  float radius, y;
  float nr, ny;  // normal: radial and vertical parts
  float v;       // texture coordinate down the profile
};

void AddQuad(Mesh& m, Vector3 n, Vector3 v, Vector3 centre, float halfU, float halfV, Vector2 uv0, Vector2 uv1) {
  // u = n x v makes Cross(v, u) = n, which puts the front on the normal's side.
  Vector3 u = Vector3::Cross(n, v);
  int base = m.vertexCount();
  Vector3 corners[4] = {centre - u * halfU - v * halfV, centre + u * halfU - v * halfV, centre - u * halfU + v * halfV,
                        centre + u * halfU + v * halfV};
  Vector2 uvs[4] = {uv0, {uv1.x, uv0.y}, {uv0.x, uv1.y}, uv1};
  for (int i = 0; i < 4; ++i) {
    m.vertices.push_back(corners[i]);
    m.normals.push_back(n);
    m.uv.push_back(uvs[i]);
  }
  for (int i : {0, 3, 1, 3, 0, 2}) m.triangles.push_back(base + i);
}

void Revolve(Mesh& m, const std::vector<Ring>& rings, int segments) {
  int base = m.vertexCount();
  for (const Ring& r : rings) {
    for (int j = 0; j <= segments; ++j) {
      float phi = 2.0f * Mathf::PI * static_cast<float>(j) / segments;
      float c = std::cos(phi), s = std::sin(phi);
      m.vertices.push_back({r.radius * c, r.y, r.radius * s});
      m.normals.push_back(Vector3{r.nr * c, r.ny, r.nr * s}.normalized());
      m.uv.push_back({static_cast<float>(j) / segments, r.v});
    }
  }
  const int stride = segments + 1;
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    for (int j = 0; j < segments; ++j) {
      int a = base + static_cast<int>(k) * stride + j, b = a + 1, c = a + stride, d = c + 1;
      // Skip the triangle that collapses onto a pole.
      if (rings[k].radius > 0.0f) m.triangles.insert(m.triangles.end(), {a, b, c});
      if (rings[k + 1].radius > 0.0f) m.triangles.insert(m.triangles.end(), {b, d, c});
    }
  }
}

void Cap(Mesh& m, float y, float radius, bool up, int segments) {
  int centre = m.vertexCount();
  Vector3 n = up ? Vector3::up() : Vector3::down();
  m.vertices.push_back({0, y, 0});
  m.normals.push_back(n);
  m.uv.push_back({0.5f, 0.5f});
  for (int j = 0; j <= segments; ++j) {
    float phi = 2.0f * Mathf::PI * static_cast<float>(j) / segments;
    float c = std::cos(phi), s = std::sin(phi);
    m.vertices.push_back({radius * c, y, radius * s});
    m.normals.push_back(n);
    m.uv.push_back({0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  for (int j = 0; j < segments; ++j) {
    int p = centre + 1 + j, q = p + 1;
    if (up)
      m.triangles.insert(m.triangles.end(), {centre, q, p});
    else
      m.triangles.insert(m.triangles.end(), {centre, p, q});
  }
}

// Hemisphere rings of radius r centred at height cy, from polar angle t0 to t1.
void HemisphereRings(std::vector<Ring>& out, float r, float cy, float t0, float t1, int steps, float totalHeight,
                     float bottom) {
  for (int i = 0; i <= steps; ++i) {
    float t = t0 + (t1 - t0) * static_cast<float>(i) / static_cast<float>(steps);
    float s = std::sin(t), c = std::cos(t);
    if (i == 0 && t0 == 0.0f) s = 0.0f;
    if (i == steps && t1 == Mathf::PI) s = 0.0f;
    float y = cy + r * c;
    out.push_back({r * s, y, s, c, (y - bottom) / totalHeight});
  }
}

// Rings down the profile follow the segments round it (16 and 8 a half for 24),
// so the facets stay about square at every level of detail. The sphere's
// count is even, so a ring runs round the equator and the size stays 1.
Mesh Sphere(int segments) {
  Mesh m;
  std::vector<Ring> rings;
  int steps = std::max(2, segments * 2 / 3);
  steps += steps % 2;
  HemisphereRings(rings, 0.5f, 0.0f, 0.0f, Mathf::PI, steps, 1.0f, -0.5f);
  Revolve(m, rings, segments);
  return m;
}

Mesh Capsule(int segments) {
  Mesh m;
  std::vector<Ring> rings;
  int half = std::max(2, segments / 3);
  HemisphereRings(rings, 0.5f, 0.5f, 0.0f, Mathf::PI * 0.5f, half, 2.0f, -1.0f);
  HemisphereRings(rings, 0.5f, -0.5f, Mathf::PI * 0.5f, Mathf::PI, half, 2.0f, -1.0f);
  Revolve(m, rings, segments);
  return m;
}

Mesh Cylinder(int segments) {
  Mesh m;
  Revolve(m, {{0.5f, 1.0f, 1.0f, 0.0f, 1.0f}, {0.5f, -1.0f, 1.0f, 0.0f, 0.0f}}, segments);
  Cap(m, 1.0f, 0.5f, true, segments);
  Cap(m, -1.0f, 0.5f, false, segments);
  return m;
}

Mesh Cube() {
  Mesh m;
  const Vector3 faces[6][2] = {{Vector3::right(), Vector3::up()},   {Vector3::left(), Vector3::up()},
                               {Vector3::up(), Vector3::forward()}, {Vector3::down(), Vector3::back()},
                               {Vector3::forward(), Vector3::up()}, {Vector3::back(), Vector3::up()}};
  for (auto& f : faces) AddQuad(m, f[0], f[1], f[0] * 0.5f, 0.5f, 0.5f, {0, 0}, {1, 1});
  return m;
}

Mesh Plane() {
  Mesh m;
  // 10 x 10 cells of 1 m, each its own quad would duplicate vertices; share a grid instead.
  const int n = 10;
  for (int iz = 0; iz <= n; ++iz)
    for (int ix = 0; ix <= n; ++ix) {
      float x = -5.0f + static_cast<float>(ix), z = -5.0f + static_cast<float>(iz);
      m.vertices.push_back({x, 0, z});
      m.normals.push_back(Vector3::up());
      m.uv.push_back({static_cast<float>(ix) / n, static_cast<float>(iz) / n});
    }
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      int p00 = iz * (n + 1) + ix, p10 = p00 + 1, p01 = p00 + n + 1, p11 = p01 + 1;
      m.triangles.insert(m.triangles.end(), {p00, p11, p10, p11, p00, p01});
    }
  return m;
}

Mesh Quad() {
  Mesh m;
  AddQuad(m, Vector3::back(), Vector3::up(), Vector3::zero(), 0.5f, 0.5f, {0, 0}, {1, 1});
  return m;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type, int segments) {
  segments = std::max(3, segments);
  Mesh m;
  switch (type) {
    case PrimitiveType::Sphere:
      m = Sphere(segments);
      m.name = "Sphere";
      break;
    case PrimitiveType::Capsule:
      m = Capsule(segments);
      m.name = "Capsule";
      break;
    case PrimitiveType::Cylinder:
      m = Cylinder(segments);
      m.name = "Cylinder";
      break;
    case PrimitiveType::Cube:
      m = Cube();
      m.name = "Cube";
      break;
    case PrimitiveType::Plane:
      m = Plane();
      m.name = "Plane";
      break;
    case PrimitiveType::Quad:
      m = Quad();
      m.name = "Quad";
      break;
  }
  m.RecalculateBounds();
  return std::make_shared<Mesh>(std::move(m));
}

}  // namespace engine::render
