#pragma once
// A compute shader: the kernels one resource offers, in the order it lists
// them (a kernel's index is its place in that list), with the buffers and
// int parameters bound to it. A dispatch runs the registered kernel function
// on the processor for every thread of every group; when it returns, the
// output buffers hold the results (a read-back never waits).
//
// Resource file (assets/resources/<name>.compute.json):
//   {"kernels": ["UVToBarycentric"]}
// Every name must be a kernel registered with ComputeKernels.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/compute/ComputeBuffer.h"
#include "engine/compute/ComputeKernel.h"
#include "engine/core/Fields.h"

namespace engine::compute {

class ComputeShader {
 public:
  /// Scene files name one as {"computeShader": "resources/x.compute.json"}.
  static constexpr const char* kAssetKind = "computeShader";
  /// Where resources of this kind live and how their files end.
  static constexpr const char* kResourceSuffix = ".compute.json";

  ComputeShader() = default;
  /// A copy shares the kernels and the bound buffers (bindings are copied, not the buffers).
  ComputeShader(const ComputeShader&) = default;
  ComputeShader& operator=(const ComputeShader&) = default;

  const std::string& name() const { return name_; }
  /// The kernels in file order.
  int kernelCount() const { return static_cast<int>(kernels_.size()); }

  /// The index of the kernel, or -1 with an error line naming the shader.
  int FindKernel(const std::string& kernelName) const;
  bool HasKernel(const std::string& kernelName) const;
  /// Binds buffer to a kernel's named slot (null unbinds). A bad index logs and is ignored.
  void SetBuffer(int kernelIndex, const std::string& slot, std::shared_ptr<ComputeBuffer> buffer);
  /// Sets an int parameter for every kernel of this shader.
  void SetInt(const std::string& param, int value) { ints_[param] = value; }
  /// Runs the kernel over x × y × z groups. False, with an error line and
  /// nothing run, for a bad index, negative group counts, or a declared
  /// buffer or int that is unbound, released or unset. Zero groups run nothing.
  bool Dispatch(int kernelIndex, int groupsX, int groupsY, int groupsZ);

  /// By resource name, from assets/resources/<name>.compute.json (cached like
  /// every asset; callers that bind buffers take a copy). Null with an error line.
  static std::shared_ptr<ComputeShader> Load(const std::string& resourceName);
  /// Called by the asset cache; null with error naming the file and the key.
  static std::shared_ptr<ComputeShader> LoadAsset(const std::string& fullPath, std::string& error);
  /// Fills out from a description; false with error (file and key) on bad data.
  static bool FromJson(const Json& j, const std::string& file, ComputeShader& out, std::string& error);

 private:
  struct Kernel {
    const KernelDecl* decl = nullptr;
    std::map<std::string, std::shared_ptr<ComputeBuffer>> buffers;
  };
  bool CheckBindings(const Kernel& k) const;

  std::string name_;
  std::vector<Kernel> kernels_;
  std::map<std::string, int> ints_;
};

}  // namespace engine::compute
