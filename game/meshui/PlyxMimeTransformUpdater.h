#pragma once
// Moves the followers (PlyxMimeTransform on this object and its children)
// onto the mesh where their interface elements are shown. Each frame it asks
// the compute kernel "UVToBarycentric" which mesh triangle holds each
// element's canvas coordinate and with which weights, reads the answer back
// late in the frame and places each follower there, optionally turned to the
// triangle's normal. The followers, the mesh data and the triangle buffer are
// fixed before the first frame.
#include <array>
#include <memory>
#include <vector>

#include "engine/compute/ComputeBuffer.h"
#include "engine/compute/ComputeShader.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/meshui/PlyxMimeTransform.h"
#include "game/meshui/TriangleUVs.h"

namespace game {

class PlyxMimeTransformUpdater : public engine::Component {
 public:
  /// Dispatch each frame and place late in each frame; off: only ManualUpdate moves them.
  bool UpdateEveryFrame = true;
  /// Also turn each follower's up direction to its triangle's normal.
  bool AlignToSurfaceNormals = false;

  /// The dispatch, then at once the read-back and placement (for UpdateEveryFrame off).
  void ManualUpdate();
  /// Writes each follower's wanted coordinate and dispatches one group per triangle.
  void DispatchShaderInvocation();
  /// Reads the results back and places the followers.
  void DispatchGetData();

  /// The followers found before the first frame.
  int followerCount() const { return static_cast<int>(mimeTransforms.size()); }
  int triangleCount() const { return static_cast<int>(triangleUVs.size()); }
  /// The last read-back: weight of the first corner, of the second, triangle number (-1: none).
  const std::vector<engine::Vector3>& results() const { return barycentricsAndTriangleIndices; }

  /// Before the first frame: the shader copy, the mesh data, the followers and the buffers.
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  /// Releases the buffers.
  void OnDestroy() override;

  /// Scene fields: UpdateEveryFrame, AlignToSurfaceNormals.
  static void Reflect(engine::TypeBuilder<PlyxMimeTransformUpdater>& t);

 private:
  bool ready() const { return Shader && kernelIndex >= 0 && triangleBuffer; }
  void Place(PlyxMimeTransform& follower, const engine::Vector3& result);

  std::shared_ptr<engine::compute::ComputeShader> Shader;
  std::vector<TriangleUVs> triangleUVs;
  std::vector<engine::Handle<PlyxMimeTransform>> mimeTransforms;
  std::vector<engine::Vector2> mimeTransformUVs;
  std::vector<engine::Vector3> barycentricsAndTriangleIndices;
  std::shared_ptr<engine::compute::ComputeBuffer> triangleBuffer;
  std::shared_ptr<engine::compute::ComputeBuffer> wantedUVCoordinatesBuffer;
  std::shared_ptr<engine::compute::ComputeBuffer> barycentricsAndTriangleIndicesOutputBuffer;
  std::vector<int> meshIndices;
  std::vector<engine::Vector3> meshVertices;
  int kernelIndex = -1;
};

}  // namespace game
