#include "engine/compute/ComputeKernel.h"

#include <map>
#include <memory>

namespace engine::compute {
namespace {
// Pointers into this map are handed out and must stay valid: entries are
// replaced in place, never erased.
std::map<std::string, std::unique_ptr<KernelDecl>>& Kernels() {
  static std::map<std::string, std::unique_ptr<KernelDecl>> k;
  return k;
}
}  // namespace

void ComputeKernels::Register(KernelDecl kernel) {
  if (kernel.numThreads.x < 1) kernel.numThreads.x = 1;
  if (kernel.numThreads.y < 1) kernel.numThreads.y = 1;
  if (kernel.numThreads.z < 1) kernel.numThreads.z = 1;
  auto& slot = Kernels()[kernel.name];
  if (slot)
    *slot = std::move(kernel);
  else
    slot = std::make_unique<KernelDecl>(std::move(kernel));
}

const KernelDecl* ComputeKernels::Find(const std::string& name) {
  auto it = Kernels().find(name);
  return it == Kernels().end() ? nullptr : it->second.get();
}

}  // namespace engine::compute
