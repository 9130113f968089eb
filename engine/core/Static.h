#pragma once
// Game statics (gates, instances, events) that start fresh with every world.
// Declare them as Static<T>; the world's reset sets each back to its initial value.
#include <functional>
#include <utility>

namespace engine {

class StaticRegistry {
 public:
  /// Runs at static initialisation; the function runs at every world reset.
  static void Add(std::function<void()> reset);
  static void ResetAll();
};

template <class T>
class Static {
 public:
  Static() : Static(T{}) {}
  Static(T initial) : initial_(initial), value_(std::move(initial)) {  // NOLINT
    StaticRegistry::Add([this] { value_ = initial_; });
  }
  Static(const Static&) = delete;
  Static& operator=(const Static&) = delete;

  Static& operator=(T v) {
    value_ = std::move(v);
    return *this;
  }
  operator T&() { return value_; }              // NOLINT
  operator const T&() const { return value_; }  // NOLINT
  T& get() { return value_; }
  const T& get() const { return value_; }
  T* operator->() { return &value_; }

 private:
  T initial_;
  T value_;
};

}  // namespace engine
