#include "game/meshui/UVToBarycentricKernel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/compute/ComputeBuffer.h"
#include "engine/compute/ComputeKernel.h"
#include "game/meshui/TriangleUVs.h"

namespace game {
namespace {

using Out = std::array<float, 3>;

// A point on an edge counts as inside, so a coordinate on the seam between two
// triangles is found (by the first of them).
constexpr float kEdgeTolerance = 1e-6f;

void Run(engine::compute::KernelContext& k, const engine::compute::ComputeThread& t) {
  using engine::Vector2;
  auto* tris = k.Buffer("TriangleBuffer");
  auto* wanted = k.Buffer("WantedUVs");
  auto* out = k.Buffer("BarycentricsAndTriangleIndices");
  const TriangleUVs* tri = tris->At<TriangleUVs>(t.group.x);
  if (!tri) return;
  Vector2 a = tri->vertex1UV, b = tri->vertex2UV, c = tri->vertex3UV;
  Vector2 v0 = b - a, v1 = c - a;
  float d = v0.x * v1.y - v1.x * v0.y;
  // A triangle with no area in texture space holds no coordinate.
  if (std::fabs(d) < 1e-12f) return;
  int n = std::min({k.Int("OutputBufferSize"), wanted->count(), out->count()});
  for (int i = 0; i < n; ++i) {
    Out* o = out->At<Out>(i);
    const Vector2* p = wanted->At<Vector2>(i);
    if (!o || !p || (*o)[2] >= 0) continue;  // already claimed by an earlier triangle
    Vector2 v2 = *p - a;
    float w2 = (v2.x * v1.y - v1.x * v2.y) / d;
    float w3 = (v0.x * v2.y - v2.x * v0.y) / d;
    float w1 = 1.0f - w2 - w3;
    if (!(w1 >= -kEdgeTolerance && w2 >= -kEdgeTolerance && w3 >= -kEdgeTolerance)) continue;
    *o = {w1, w2, static_cast<float>(t.group.x)};
  }
}

}  // namespace

void RegisterUVToBarycentricKernel() {
  engine::compute::ComputeKernels::Register({kUVToBarycentricKernel,
                                             {1, 1, 1},
                                             {"TriangleBuffer", "WantedUVs", "BarycentricsAndTriangleIndices"},
                                             {"OutputBufferSize"},
                                             &Run});
}

}  // namespace game
