// The compute-shader resource: any bytes either load as a shader whose kernels
// are all registered, or are refused with an error that names the file.
#include <string>

#include "engine/compute/ComputeShader.h"
#include "engine/core/Log.h"
#include "fuzz/support/FuzzInput.h"
#include "game/meshui/UVToBarycentricKernel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready =
      (engine::fuzz::QuietLog(), game::RegisterUVToBarycentricKernel(),
       engine::compute::ComputeKernels::Register({"Nop", {1, 1, 1}, {}, {}, [](auto&, const auto&) {}}), true);
  (void)ready;
  std::string path = engine::fuzz::WriteScratch("resources/Fuzz.compute.json", data, size);
  std::string error;
  auto shader = engine::compute::ComputeShader::LoadAsset(path, error);
  if (!shader) {
    FUZZ_CHECK(error.find(path) != std::string::npos, error);
    return 0;
  }
  FUZZ_CHECK(error.empty(), error);
  FUZZ_CHECK(shader->kernelCount() > 0, "a shader without kernels");
  // Every kernel it lists can be dispatched or refuses cleanly; none runs unbound.
  for (int k = 0; k < shader->kernelCount(); ++k) shader->Dispatch(k, 1, 1, 1);
  return 0;
}
