/*
 * Places followers on the mesh by having a compute kernel find, for each wanted texture
 * coordinate, the triangle that holds it and the weights within it. OnStart prepares the triangle
 * data and buffers; after that a dispatch sends the coordinates and a readback moves the followers
 * through Place. The dispatch must come first, as the readback uses whatever the output buffer
 * holds. Slot i means the same follower in the coordinate, result and follower lists, so entries
 * must not be removed or reordered.
 */
#include "game/meshui/PlyxMimeTransformUpdater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "game/meshui/UVToBarycentricKernel.h"

namespace game {

using engine::Log;
using engine::Vector3;
using Out = std::array<float, 3>;
static_assert(sizeof(Out) == 12, "the kernel writes 12-byte results");

void PlyxMimeTransformUpdater::Reflect(engine::TypeBuilder<PlyxMimeTransformUpdater>& t) {
  t.Field("UpdateEveryFrame", &PlyxMimeTransformUpdater::UpdateEveryFrame)
      .Field("AlignToSurfaceNormals", &PlyxMimeTransformUpdater::AlignToSurfaceNormals);
}

void PlyxMimeTransformUpdater::OnStart() {
  const std::string where = "PlyxMimeTransformUpdater on \"" + gameObject()->name() + "\"";
  auto loaded = engine::compute::ComputeShader::Load(kUVToBarycentricShader);
  if (!loaded) return;  // Load named the resource and what is wrong
  Shader = std::make_shared<engine::compute::ComputeShader>(*loaded);
  auto* filter = GetComponent<engine::render::MeshFilter>();
  if (!filter || !filter->sharedMesh) {
    Log::Warning(where + ": no MeshFilter with a mesh; the followers stay where they are");
    return;
  }
  const engine::render::Mesh& mesh = *filter->sharedMesh;
  meshIndices = mesh.triangles;
  meshVertices = mesh.vertices;
  std::string bad = mesh.Validate();
  // Must pass before the loop below, which indexes uv with vertex indices and so needs one texture
  // coordinate per vertex.
  if (!bad.empty() || mesh.uv.size() != mesh.vertices.size()) {
    Log::Warning(where + ": the mesh \"" + mesh.name + "\" " +
                 (bad.empty() ? std::string("has no texture coordinates") : "cannot be used (" + bad + ")") +
                 "; the followers stay where they are");
    return;
  }
  const int T = static_cast<int>(meshIndices.size() / 3);
  for (int t = 0; t < T; ++t)
    triangleUVs.push_back({mesh.uv[static_cast<size_t>(meshIndices[3 * t])],
                           mesh.uv[static_cast<size_t>(meshIndices[3 * t + 1])],
                           mesh.uv[static_cast<size_t>(meshIndices[3 * t + 2])]});
  // Followers are collected once, from this object and those below it; one added later is not
  // moved.
  for (PlyxMimeTransform* f : GetComponentsInChildren<PlyxMimeTransform>()) mimeTransforms.emplace_back(f);
  const int N = followerCount();
  mimeTransformUVs.assign(static_cast<size_t>(N), {});
  // Triangle -1 stands for no result, which Place ignores.
  barycentricsAndTriangleIndices.assign(static_cast<size_t>(N), {0, 0, -1});
  // With nothing to place or nothing to place it on, a dispatch would run on empty buffers.
  if (T == 0 || N == 0) return;
  kernelIndex = Shader->FindKernel(kUVToBarycentricKernel);
  if (kernelIndex < 0) return;
  // The strides are byte sizes that must match the kernel's layout: 24 for three corners of two
  // floats, 8 for one wanted coordinate and 12 for one result.
  triangleBuffer = std::make_shared<engine::compute::ComputeBuffer>(T, 24);
  triangleBuffer->SetData(triangleUVs);
  Shader->SetBuffer(kernelIndex, "TriangleBuffer", triangleBuffer);
  wantedUVCoordinatesBuffer = std::make_shared<engine::compute::ComputeBuffer>(N, 8);
  barycentricsAndTriangleIndicesOutputBuffer = std::make_shared<engine::compute::ComputeBuffer>(N, 12);
  Shader->SetBuffer(kernelIndex, "BarycentricsAndTriangleIndices", barycentricsAndTriangleIndicesOutputBuffer);
  Shader->SetInt("OutputBufferSize", N);
}

// The frame's work is split: coordinates go out here and results are read in OnLateUpdate. An
// element moved after this call is followed one frame later.
void PlyxMimeTransformUpdater::OnUpdate() {
  if (UpdateEveryFrame) DispatchShaderInvocation();
}

void PlyxMimeTransformUpdater::OnLateUpdate() {
  if (UpdateEveryFrame) DispatchGetData();
}

// Dispatches and reads back in one call, for use when UpdateEveryFrame is off.
void PlyxMimeTransformUpdater::ManualUpdate() {
  DispatchShaderInvocation();
  DispatchGetData();
}

void PlyxMimeTransformUpdater::DispatchShaderInvocation() {
  if (!ready()) return;
  for (size_t i = 0; i < mimeTransforms.size(); ++i)
    if (PlyxMimeTransform* f = mimeTransforms[i].get())
      mimeTransformUVs[i] = f->CurrentUVCoordinate();
    else
      mimeTransformUVs[i] = {-1, -1};  // a destroyed follower asks for nothing
  wantedUVCoordinatesBuffer->SetData(mimeTransformUVs);
  Shader->SetBuffer(kernelIndex, "WantedUVs", wantedUVCoordinatesBuffer);
  // The kernel only writes coordinates some triangle holds: without this a
  // coordinate that left the mesh would keep last frame's answer and the
  // follower would jump back to it.
  barycentricsAndTriangleIndicesOutputBuffer->Fill(Out{-1, -1, -1});
  Shader->Dispatch(kernelIndex, triangleCount(), 1, 1);
}

void PlyxMimeTransformUpdater::DispatchGetData() {
  if (!ready()) return;
  std::vector<Out> raw;
  barycentricsAndTriangleIndicesOutputBuffer->GetData(raw);
  for (size_t i = 0; i < raw.size() && i < mimeTransforms.size(); ++i) {
    barycentricsAndTriangleIndices[i] = {raw[i][0], raw[i][1], raw[i][2]};
    if (PlyxMimeTransform* f = mimeTransforms[i].get()) Place(*f, barycentricsAndTriangleIndices[i]);
  }
}

// Takes a result whose x and y are the weights of the first two corners and whose z is the
// triangle number. For (0.2, 0.3, 4) the corners are index entries 12, 13 and 14, and the third
// weight is 1 - 0.2 - 0.3 = 0.5.
void PlyxMimeTransformUpdater::Place(PlyxMimeTransform& follower, const Vector3& r) {
  // The number travels as a float, so it is rounded rather than cut off.
  int t = engine::Mathf::RoundToInt(r.z);
  // Below 0: no triangle holds the coordinate. At or past the count: not one
  // of this mesh's triangles, whatever wrote it.
  if (t < 0 || t >= triangleCount()) return;
  const Vector3& p1 = meshVertices[static_cast<size_t>(meshIndices[3 * t])];
  const Vector3& p2 = meshVertices[static_cast<size_t>(meshIndices[3 * t + 1])];
  const Vector3& p3 = meshVertices[static_cast<size_t>(meshIndices[3 * t + 2])];
  Vector3 local = p1 * r.x + p2 * r.y + p3 * (1.0f - r.x - r.y);
  engine::Transform* mesh = transform();
  engine::Transform* ft = follower.transform();
  if (AlignToSurfaceNormals) {
    // The operand order picks the side: corners (1, 0, 0), (0, 0, 0) and (0, 1, 0) give (0, 0, 1),
    // and the opposite winding would point the other way.
    Vector3 n = mesh->TransformDirection(Vector3::Cross(p1 - p2, p3 - p2));
    // Applies only the turn that brings the follower's up axis onto the normal, on top of its
    // present rotation. Once the two agree, repeating it each frame changes nothing.
    ft->SetRotation(engine::Quaternion::FromToRotation(ft->up(), n) * ft->rotation());
  }
  // The weighted point is in mesh space; converting it here makes followers keep up with a mesh
  // that moves, turns or scales.
  ft->SetPosition(mesh->TransformPoint(local));
}

// Releases the buffers explicitly, since the shader was handed shared pointers to them too. Each
// may be null, because OnStart can return before creating it.
void PlyxMimeTransformUpdater::OnDestroy() {
  for (auto* b : {&triangleBuffer, &wantedUVCoordinatesBuffer, &barycentricsAndTriangleIndicesOutputBuffer}) {
    if (*b) (*b)->Release();
    b->reset();
  }
  Shader.reset();
}

}  // namespace game
