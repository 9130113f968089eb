#pragma once
// Level-wide multicast event. Subscribing returns a token; raising walks a
// snapshot of the subscribers in subscription order, skipping any removed
// during the raise; handlers may destroy objects, including their own.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventToken = int;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Subscribe(Handler h) {
    subs_.push_back({next_, std::move(h)});
    return next_++;
  }
  void Unsubscribe(EventToken token) {
    for (auto it = subs_.begin(); it != subs_.end(); ++it)
      if (it->token == token) {
        subs_.erase(it);
        return;
      }
  }
  /// Safe to call from any handler of this event (re-entrant raises see the current list).
  void Raise(Args... args) {
    std::vector<Entry> snapshot = subs_;
    for (auto& e : snapshot) {
      if (!IsSubscribed(e.token)) continue;
      e.fn(args...);
    }
  }
  bool IsSubscribed(EventToken token) const {
    for (auto& e : subs_)
      if (e.token == token) return true;
    return false;
  }
  int Count() const { return static_cast<int>(subs_.size()); }
  void Clear() { subs_.clear(); }

 private:
  struct Entry {
    EventToken token;
    Handler fn;
  };
  std::vector<Entry> subs_;
  EventToken next_ = 1;
};

}  // namespace engine
