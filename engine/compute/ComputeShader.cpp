/*
 * Turns a JSON list of kernel names into a shader object and runs its kernels as nested loops on
 * the calling thread. Loading goes from Load through the asset cache to LoadAsset and FromJson,
 * which looks the names up in ComputeKernels, so kernels must be registered before a shader that
 * lists them is loaded. Afterwards a caller finds a kernel's index, binds buffers per kernel and
 * ints per shader, and calls Dispatch, which checks the bindings before the first thread runs.
 */
#include "engine/compute/ComputeShader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuild.h"

namespace engine::compute {
namespace {

// Holds references to the shader's own maps, not copies, so it must not outlive the Dispatch call
// that builds it.
class DispatchContext : public KernelContext {
 public:
  DispatchContext(const std::map<std::string, std::shared_ptr<ComputeBuffer>>& b, const std::map<std::string, int>& i,
                  ThreadId g)
      : buffers_(b), ints_(i), groups_(g) {}
  ComputeBuffer* Buffer(const std::string& name) const override {
    auto it = buffers_.find(name);
    return it == buffers_.end() ? nullptr : it->second.get();
  }
  int Int(const std::string& name) const override {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
  }
  ThreadId groups() const override { return groups_; }

 private:
  const std::map<std::string, std::shared_ptr<ComputeBuffer>>& buffers_;
  const std::map<std::string, int>& ints_;
  ThreadId groups_;
};

// Gives the shader its short name for log lines: "resources/Blur.compute.json" is cut after the
// slash to "Blur.compute.json", then loses the 13-character suffix and leaves "Blur". A name that
// is nothing but the suffix is kept whole.
std::string StemOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string n = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string suffix = ComputeShader::kResourceSuffix;
  if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
    n.resize(n.size() - suffix.size());
  return n;
}

}  // namespace

int ComputeShader::FindKernel(const std::string& kernelName) const {
  for (size_t i = 0; i < kernels_.size(); ++i)
    if (kernels_[i].decl->name == kernelName) return static_cast<int>(i);
  Log::Error("ComputeShader \"" + name_ + "\": no kernel \"" + kernelName + "\"");
  return -1;
}

// The silent way to ask: a missing kernel is a normal answer here, while FindKernel logs it as an
// error.
bool ComputeShader::HasKernel(const std::string& kernelName) const {
  for (const Kernel& k : kernels_)
    if (k.decl->name == kernelName) return true;
  return false;
}

void ComputeShader::SetBuffer(int kernelIndex, const std::string& slot, std::shared_ptr<ComputeBuffer> buffer) {
  if (kernelIndex < 0 || kernelIndex >= kernelCount()) {
    Log::Error("ComputeShader \"" + name_ + "\".SetBuffer: kernel index " + std::to_string(kernelIndex) +
               " is not one of its " + std::to_string(kernelCount()) + " kernels");
    return;
  }
  // Slots belong to one kernel, so a buffer that two kernels use must be bound twice. Slot names
  // are not checked here; a misspelt one shows up when Dispatch finds the declared slot unbound.
  // Erasing on null keeps empty pointers out of the map, so CheckBindings reports "not bound" and
  // not "released".
  auto& slots = kernels_[static_cast<size_t>(kernelIndex)].buffers;
  if (buffer)
    slots[slot] = std::move(buffer);
  else
    slots.erase(slot);
}

// Stops at the first missing binding, buffers before ints, so one error line is logged even if
// several are missing.
bool ComputeShader::CheckBindings(const Kernel& k) const {
  for (const std::string& b : k.decl->buffers) {
    auto it = k.buffers.find(b);
    if (it == k.buffers.end() || !it->second || !it->second->IsValid()) {
      Log::Error("ComputeShader \"" + name_ + "\": kernel \"" + k.decl->name + "\" needs buffer \"" + b +
                 "\", which is " + (it == k.buffers.end() ? "not bound" : "released") + "; nothing dispatched");
      return false;
    }
  }
  for (const std::string& i : k.decl->ints) {
    if (!ints_.count(i)) {
      Log::Error("ComputeShader \"" + name_ + "\": kernel \"" + k.decl->name + "\" needs int \"" + i +
                 "\", which is not set; nothing dispatched");
      return false;
    }
  }
  return true;
}

bool ComputeShader::Dispatch(int kernelIndex, int gx, int gy, int gz) {
  if (kernelIndex < 0 || kernelIndex >= kernelCount()) {
    Log::Error("ComputeShader \"" + name_ + "\".Dispatch: kernel index " + std::to_string(kernelIndex) +
               " is not one of its " + std::to_string(kernelCount()) + " kernels");
    return false;
  }
  if (gx < 0 || gy < 0 || gz < 0) {
    Log::Error("ComputeShader \"" + name_ + "\".Dispatch: group counts (" + std::to_string(gx) + ", " +
               std::to_string(gy) + ", " + std::to_string(gz) + ") must not be negative");
    return false;
  }
  const Kernel& k = kernels_[static_cast<size_t>(kernelIndex)];
  // Bindings are checked even when a group count is 0, so an empty dispatch can still fail.
  if (!CheckBindings(k)) return false;
  // The kernel may bind nothing new while it runs, so the maps are read as they are now.
  DispatchContext ctx(k.buffers, ints_, {gx, gy, gz});
  const ThreadId n = k.decl->numThreads;
  ComputeThread t;
  // One group finishes before the next starts: 2 × 1 × 1 groups of 8 × 1 × 1 threads make 16
  // calls, the first 8 all in group 0. A count of 0 on any axis means the kernel is not called.
  for (t.group.z = 0; t.group.z < gz; ++t.group.z)
    for (t.group.y = 0; t.group.y < gy; ++t.group.y)
      for (t.group.x = 0; t.group.x < gx; ++t.group.x)
        for (t.local.z = 0; t.local.z < n.z; ++t.local.z)
          for (t.local.y = 0; t.local.y < n.y; ++t.local.y)
            for (t.local.x = 0; t.local.x < n.x; ++t.local.x) {
              // Thread 3 of group 2, with 8 threads per group, gets global x = 2 × 8 + 3 = 19.
              t.global = {t.group.x * n.x + t.local.x, t.group.y * n.y + t.local.y, t.group.z * n.z + t.local.z};
              k.decl->run(ctx, t);
            }
  return true;
}

bool ComputeShader::FromJson(const Json& j, const std::string& file, ComputeShader& out, std::string& error) {
  if (!j.is_object()) {
    error = file + ": a compute shader is an object {\"kernels\": [...]}";
    return false;
  }
  for (auto& [key, v] : j.items()) {
    (void)v;
    if (key != "kernels") {
      error = file + ": unknown key \"" + key + "\" (known: kernels)";
      return false;
    }
  }
  if (!j.contains("kernels") || !j["kernels"].is_array() || j["kernels"].empty()) {
    error = file + ": \"kernels\" must be a list of at least one kernel name";
    return false;
  }
  const Json& list = j["kernels"];
  // From here on a failure can leave out with a partial kernel list; LoadAsset drops the object in
  // that case.
  out.kernels_.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    std::string where = file + ": kernels[" + std::to_string(i) + "]";
    if (!list[i].is_string()) {
      error = where + " must be a kernel name";
      return false;
    }
    std::string name = list[i].get<std::string>();
    const KernelDecl* decl = ComputeKernels::Find(name);
    if (!decl) {
      error = where + ": no kernel \"" + name + "\" is registered";
      return false;
    }
    // The registry keeps one declaration per name, so equal pointers mean the same name.
    for (const Kernel& k : out.kernels_)
      if (k.decl == decl) {
        error = where + ": kernel \"" + name + "\" is listed twice";
        return false;
      }
    out.kernels_.push_back({decl, {}});
  }
  out.name_ = StemOf(file);
  return true;
}

std::shared_ptr<ComputeShader> ComputeShader::LoadAsset(const std::string& fullPath, std::string& error) {
  auto doc = SceneBuild::ReadJson(fullPath, error);
  if (!doc) return nullptr;
  auto shader = std::make_shared<ComputeShader>();
  if (!FromJson(*doc, fullPath, *shader, error)) return nullptr;
  return shader;
}

std::shared_ptr<ComputeShader> ComputeShader::Load(const std::string& resourceName) {
  // Resource names are plain names: a path could reach files outside the resources folder.
  if (resourceName.empty() || resourceName.find('/') != std::string::npos ||
      resourceName.find('\\') != std::string::npos || resourceName.find("..") != std::string::npos) {
    Log::Error("Resources: \"" + resourceName + "\" is not a resource name");
    return nullptr;
  }
  std::string err;
  // Only a successful load is cached, so a failed one is tried again at the next call.
  auto s = Assets::Load<ComputeShader>("resources/" + resourceName + kResourceSuffix, err);
  if (!s) Log::Error("Resources: compute shader \"" + resourceName + "\": " + err);
  return s;
}

}  // namespace engine::compute
