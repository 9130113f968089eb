// Animator controllers: a file either loads or fails with an error naming it;
// a loaded one then drives an animator for a few frames with every parameter stirred.
#include "app/Modules.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "fuzz/support/FuzzInput.h"

using namespace engine;
using namespace engine::anim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The comma expression runs the setup once per process, on the first input, and yields true for
  // the flag.
  static bool ready = (fuzz::QuietLog(), stackfall::RegisterModules(), true);
  (void)ready;
  std::string path = fuzz::WriteScratch("anim/Fuzz.json", data, size);
  World world;
  std::string error;
  auto ctl = AnimatorController::LoadAsset(path, error);
  if (!ctl) {
    // rfind with position 0 can match at the very start only, so a path later in the message does
    // not pass.
    FUZZ_CHECK(error.rfind(path, 0) == 0, "the error does not start with the file: " + error);
    return 0;
  }
  GameObject* go = GameObject::Create("Fuzz");
  auto* animator = go->AddComponent<Animator>();
  animator->SetController(ctl);
  // Four frames give floats -1.5, -0.5, 0.5, 1.5 and integers -2 to 1, so conditions see both
  // signs; bools alternate, starting true, and triggers are set again every frame.
  for (int frame = 0; frame < 4; ++frame) {
    for (const AnimatorParameter& p : ctl->parameters) {
      switch (p.type) {
        case ParameterType::Bool:
          animator->SetBool(p.name, frame % 2 == 0);
          break;
        case ParameterType::Trigger:
          animator->SetTrigger(p.name);
          break;
        case ParameterType::Float:
          animator->SetFloat(p.name, static_cast<float>(frame) - 1.5f);
          break;
        case ParameterType::Int:
          animator->SetInteger(p.name, frame - 2);
          break;
      }
    }
    // Stepped after the parameters are set, so the animator sees this frame's values.
    world.Step(1.0f / 72.0f);
  }
  return 0;
}
