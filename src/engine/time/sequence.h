// Timed sequences: C++20 coroutines that a component starts and owns.
// A sequence runs at once up to its first wait; the engine resumes it after Update.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class SequenceRunner;

/// `co_await WaitSeconds{s}`: resume in the first later frame whose time has reached start + s.
struct WaitSeconds {
  float seconds;
};
/// `co_await NextFrame{}`: resume in the next frame.
struct NextFrame {};

/// The return type of a sequence coroutine: `Sequence Fade() { ...; co_await NextFrame{}; }`.
class Sequence {
 public:
  struct promise_type {
    SequenceRunner* runner = nullptr;
    double resumeAt = 0.0;
    uint64_t suspendedFrame = 0;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::suspend_always await_transform(WaitSeconds wait);
    std::suspend_always await_transform(NextFrame);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }

  /// Gives up ownership of the coroutine (the runner takes it).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
