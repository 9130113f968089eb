#include "engine/core/Object.h"

namespace engine {
namespace {
struct Slot {
  Object* ptr = nullptr;
  uint32_t generation = 1;
};
// Slot 0 is never used, so a default handle is none.
std::vector<Slot>& Slots() {
  static std::vector<Slot> s(1);
  return s;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> f;
  return f;
}
}  // namespace

Object::Object() {
  // Counted for the whole run, across worlds: an id is never handed out twice.
  static uint64_t nextInstanceId = 1;
  instanceId_ = nextInstanceId++;
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[slot_].ptr = this;
  generation_ = slots[slot_].generation;
}

Object::~Object() {
  auto& s = Slots()[slot_];
  s.ptr = nullptr;
  ++s.generation;  // every handle to this object now tests as none
  FreeSlots().push_back(slot_);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  auto& slots = Slots();
  if (slot == 0 || slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return s.generation == generation ? s.ptr : nullptr;
}

}  // namespace engine
