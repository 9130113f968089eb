#pragma once
// A weak reference to a game object or component. Tests as none from the
// moment its target is freed (deferred destruction at the end of the frame,
// or an immediate destroy), in every copy, with no bookkeeping by the holder.
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) {  // NOLINT: implicit by design, like a pointer
    if (p) {
      slot_ = static_cast<const Object*>(p)->handleSlot();
      gen_ = static_cast<const Object*>(p)->handleGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& o) : Handle(static_cast<T*>(o.get())) {}  // NOLINT

  /// The target, or null once it is gone.
  T* get() const {
    Object* o = Object::Resolve(slot_, gen_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  /// The target; a debug build stops here when it is gone (test with the bool first).
  T* operator->() const {
    T* p = get();
    ENGINE_ASSERT(p, "Handle::operator-> on a destroyed or empty target");
    return p;
  }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool IsNone() const { return get() == nullptr; }
  void Reset() { slot_ = gen_ = 0; }

  /// A handle of a related type if the target is one, else none.
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(get()));
  }

  /// Two handles are equal when they name the same live target, or are both none.
  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return gen_; }

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace engine
