#pragma once
// Base of every engine-owned thing that game code can hold a handle to
// (game objects and components). The world owns them; a slot table with
// generations lets a Handle tell at once when its target is gone.
#include <cstdint>
#include <vector>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// A number no other object of this run has had or will have (slots are
  /// reused, this is not). Safe at any time; use it to compare identities.
  uint64_t instanceId() const { return instanceId_; }

  uint32_t handleSlot() const { return slot_; }
  uint32_t handleGeneration() const { return generation_; }

  /// Looks a slot up: the object if the generation still matches, else null.
  static Object* Resolve(uint32_t slot, uint32_t generation);

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  uint64_t instanceId_ = 0;
};

}  // namespace engine
