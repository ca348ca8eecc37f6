// The input service: the primary pointer (mouse or first touch) and keys, sampled once per frame.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

namespace engine {

/// The keys of a standard keyboard that the engine reports: letters, digits, arrows and the
/// common control keys; Back is Backspace or the system's back button. A backend maps its own key
/// codes onto these. A gamepad's buttons (the standard layout: the d-pad, A B X Y, the shoulders,
/// Back and Start) are keys of their own, after the keyboard's.
enum class Key : uint8_t {
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Left, Right, Up, Down,
  Space, Enter, Escape, Tab, Back,
  PadUp, PadDown, PadLeft, PadRight, PadA, PadB, PadX, PadY,
  PadLeftShoulder, PadRightShoulder, PadBack, PadStart,
  // clang-format on
  Count
};

/// The gamepad's buttons are the keys from PadUp on.
constexpr bool IsPadButton(Key key) {
  return key >= Key::PadUp && key < Key::Count;
}

/// The keys that steer a virtual finger until others are set: the arrows and the d-pad.
inline constexpr Key kDefaultSteerLeft[] = {Key::Left, Key::PadLeft};
inline constexpr Key kDefaultSteerRight[] = {Key::Right, Key::PadRight};

/// What a source reports for one frame: held states plus presses seen since the last sample,
/// so that a tap shorter than a frame is not lost.
struct InputState {
  bool pointerHeld = false;
  bool pointerPressed = false;
  bool pointerReleased = false;
  glm::vec2 pointerPosition{0.0f};  // pixels from the bottom-left corner
  /// The pointer is a virtual finger moved by keys or a stick: it steers, it does not press the UI.
  bool pointerVirtual = false;
  /// The window lost the focus, or the app went to the background, since the last sample.
  bool focusLost = false;
  std::array<bool, static_cast<size_t>(Key::Count)> keysHeld{};
  std::array<bool, static_cast<size_t>(Key::Count)> keysPressed{};
};

/// Where input comes from: a scripted source in tests and the bot, the window in play.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Fills `state` for the frame that is starting; `frame` counts from 1.
  virtual void Sample(uint64_t frame, InputState& state) = 0;
};

class Input {
 public:
  bool GetMouseButtonDown(int button = 0) const { return button == 0 && pressed_; }
  bool GetMouseButton(int button = 0) const { return button == 0 && current_.pointerHeld; }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && released_; }
  glm::vec2 mousePosition() const { return current_.pointerPosition; }
  int touchCount() const { return current_.pointerHeld ? 1 : 0; }
  bool pointerVirtual() const { return current_.pointerVirtual; }
  /// The window lost the focus or the app went to the background just before this frame.
  bool focusLost() const { return current_.focusLost; }

  bool GetKey(Key key) const { return current_.keysHeld[Index(key)]; }
  bool GetKeyDown(Key key) const { return keysDown_[Index(key)]; }

  bool multiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

  void SetSource(InputSource* source) { source_ = source; }
  InputSource* source() const { return source_; }
  /// The keys that steer a virtual finger (by default the arrows and the d-pad). They are kept
  /// here, the one place for them: an event source reads them at each sample (see
  /// EventInputSource::SteerBy), however many sources wrap it on the way to the engine.
  void SetSteerKeys(std::vector<Key> left, std::vector<Key> right);
  std::span<const Key> steerLeftKeys() const { return steerLeft_; }
  std::span<const Key> steerRightKeys() const { return steerRight_; }
  /// Samples the source and works out this frame's presses and releases.
  void BeginFrame(uint64_t frame);

 private:
  static size_t Index(Key key) { return static_cast<size_t>(key); }

  InputSource* source_ = nullptr;
  std::vector<Key> steerLeft_{std::begin(kDefaultSteerLeft), std::end(kDefaultSteerLeft)};
  std::vector<Key> steerRight_{std::begin(kDefaultSteerRight), std::end(kDefaultSteerRight)};
  InputState current_;
  InputState previous_;
  bool pressed_ = false;
  bool released_ = false;
  std::array<bool, static_cast<size_t>(Key::Count)> keysDown_{};
  bool multiTouch_ = true;
};

}  // namespace engine
