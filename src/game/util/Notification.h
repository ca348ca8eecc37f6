// A class-level notification: listeners add and remove themselves, the owner raises it.
// It starts out holding a handler that does nothing, so raising it never needs a listener test.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace game {

template <class... Args>
class Notification {
 public:
  using ListenerId = std::size_t;

  Notification() { Reset(); }

  ListenerId AddListener(std::function<void(Args...)> listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
  }
  /// Calls every listener in the order they were added. Listeners added or removed by a
  /// listener take effect from the next call.
  void Invoke(Args... args) const {
    const std::vector<Entry> calls = listeners_;
    for (const Entry& entry : calls) entry.call(args...);
  }
  /// Listeners, the do-nothing handler included.
  std::size_t listenerCount() const { return listeners_.size(); }
  /// Back to the do-nothing handler alone.
  void Reset() {
    listeners_.clear();
    listeners_.push_back({0, [](Args...) {}});
  }

 private:
  struct Entry {
    ListenerId id;
    std::function<void(Args...)> call;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace game
