// Turning the page's touch, mouse, key, focus and gamepad events into the engine's input.
#include "backend/web/web_input.h"

#include <cstring>
#include <string_view>

namespace backend {

namespace {

using engine::Key;

// False, with `out` untouched, for a key the game has no use for; OnKey then leaves that key to
// the browser.
bool KeyOf(const EmscriptenKeyboardEvent& event, Key& out) {
  // Letters and digits by their place: "KeyA" to "KeyZ", "Digit0" to "Digit9", "Numpad0" to "Numpad9".
  const std::string_view code = event.code;
  // Counts on engine::Key holding its letters and its digits in unbroken runs: "KeyC" gives 'C' -
  // 'A' = 2, so the key two after Key::A.
  const auto offset = [](Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); };
  // The browser may send an empty code, and back() on an empty view is undefined.
  const char last = code.empty() ? '\0' : code.back();
  if (code.size() == 4 && code.starts_with("Key") && last >= 'A' && last <= 'Z') {
    out = offset(Key::A, last - 'A');
    return true;
  }
  // The lengths leave room for one character after the prefix, so "NumpadEnter" goes on to the
  // table below. Both rows of digits give the same keys: "Numpad7" and "Digit7" are each Digit0 +
  // 7.
  if ((code.size() == 6 && code.starts_with("Digit")) || (code.size() == 7 && code.starts_with("Numpad"))) {
    if (last >= '0' && last <= '9') {
      out = offset(Key::Digit0, last - '0');
      return true;
    }
  }
  constexpr struct {
    std::string_view code;
    Key key;
  } keys[] = {{"Escape", Key::Escape},  {"ArrowLeft", Key::Left},    {"ArrowRight", Key::Right},
              {"ArrowUp", Key::Up},     {"ArrowDown", Key::Down},    {"Space", Key::Space},
              {"Enter", Key::Enter},    {"NumpadEnter", Key::Enter}, {"Tab", Key::Tab},
              {"Backspace", Key::Back}, {"BrowserBack", Key::Back}};
  for (auto [name, key] : keys)
    if (code == name) {
      out = key;
      return true;
    }
  return false;
}

/// The standard gamepad's buttons, as keys.
constexpr struct {
  // An index into the pad's digitalButton, checked against numButtons before it is read. The row's
  // own place in the table is its index in padHeld_.
  int button;
  Key key;
} kPadButtons[] = {{14, Key::PadLeft},
                   {15, Key::PadRight},
                   {12, Key::PadUp},
                   {13, Key::PadDown},
                   {0, Key::PadA},
                   {1, Key::PadB},
                   {2, Key::PadX},
                   {3, Key::PadY},
                   {4, Key::PadLeftShoulder},
                   {5, Key::PadRightShoulder},
                   {8, Key::PadBack},
                   {9, Key::PadStart}};

// The listeners carry the object's bare address, so it must stay where it is for as long as they
// are registered.
WebInputSource& Self(void* self) {
  return *static_cast<WebInputSource*>(self);
}

}  // namespace

WebInputSource::WebInputSource(std::string selector, std::function<Letterbox()> box, glm::ivec2 screen)
    : selector_(std::move(selector)), box_(std::move(box)), screen_(screen) {
  // kPadKeys sizes padHeld_ and bounds the loops in PollGamepads, so a row added to the table
  // without it must not build.
  static_assert(std::size(kPadButtons) == kPadKeys);
  SetScreen(screen);
  const char* canvas = selector_.c_str();
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, &OnTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, &OnTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, &OnTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, &OnTouch);
  // Only a press on the canvas takes the pointer; OnMouse ignores a release that had no such
  // press.
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &OnMouse);
  // Moves and releases are followed on the whole page, so that a drag that leaves the canvas ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnBlur);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, &OnVisibility);
  emscripten_set_gamepadconnected_callback(this, EM_TRUE, &OnGamepadConnected);
}

WebInputSource::~WebInputSource() {
  // After this no callback can reach the dead object. It clears all listeners set through
  // Emscripten's HTML5 calls, whoever set them.
  emscripten_html5_remove_all_event_listeners();
}

// The box is asked for at each event, so a layout change between two events is followed.
glm::vec2 WebInputSource::ToScreen(double x, double y) const {
  return WindowToScreen({static_cast<float>(x), static_cast<float>(y)}, box_(), screen_);
}

EM_BOOL WebInputSource::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  WebInputSource& input = Self(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list also holds fingers that merely rest on the screen; this event is not about them.
    if (!touch.isChanged) continue;
    const glm::vec2 position = input.ToScreen(touch.targetX, touch.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      // Only a touchstart can claim the pointer: if finger 1 lands while finger 0 is down, it
      // stays ignored even after 0 lifts.
      if (input.fingerDown_ || input.mouseDown_) continue;  // multi-touch is off: the first finger counts
      input.fingerDown_ = true;
      input.finger_ = touch.identifier;
      input.PointerDown(position);
    } else if (input.fingerDown_ && touch.identifier == input.finger_) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        input.PointerMove(position);
      } else {
        // Both touchend and touchcancel come here, so a touch that the browser takes away still
        // releases the pointer.
        input.fingerDown_ = false;
        input.PointerUp(position);
      }
    }
  }
  return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL WebInputSource::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  WebInputSource& input = Self(self);
  // One pointer at a time: while a finger holds it, the mouse can neither move nor release it.
  if (input.fingerDown_) return EM_FALSE;
  const glm::vec2 position = input.ToScreen(event->targetX, event->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      // The other buttons stay with the browser, for example for its context menu.
      if (event->button != 0) return EM_FALSE;
      input.mouseDown_ = true;
      input.PointerDown(position);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      // The press may have begun outside the canvas, or ReleaseAll may have ended it already; a
      // second PointerUp must not follow.
      if (event->button != 0 || !input.mouseDown_) return EM_FALSE;
      input.mouseDown_ = false;
      input.PointerUp(position);
      return EM_TRUE;
    default:
      // Moves are passed on with no button held, too. The browser keeps its own handling of them,
      // as they come from the whole page.
      input.PointerMove(position);
      return EM_FALSE;
  }
}

EM_BOOL WebInputSource::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  Key key;
  // F5, for instance, still reloads the page.
  if (!KeyOf(*event, key)) return EM_FALSE;
  Self(self).SetKey(key, type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat != 0);
  return EM_TRUE;  // arrows and space do not scroll the page
}

EM_BOOL WebInputSource::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
  Self(self).LoseFocus();
  return EM_FALSE;
}

EM_BOOL WebInputSource::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  // The same event comes when the page is shown again; only hiding counts.
  if (event->hidden) Self(self).LoseFocus();
  return EM_FALSE;
}

EM_BOOL WebInputSource::OnGamepadConnected(int, const EmscriptenGamepadEvent*, void* self) {
  // Never cleared: when a pad goes, PollGamepads must still run to release what it held.
  Self(self).padSeen_ = true;
  return EM_FALSE;
}

// Merges all connected standard pads into one set of buttons and one stick, then sends only what
// differs from the last poll. The sampling call must come first, as the status calls read the
// snapshot it takes.
void WebInputSource::PollGamepads() {
  // Browsers without the Gamepad API say so here; then there is nothing to read.
  if (!padSeen_ || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  std::array<bool, kPadKeys> held{};
  float stick = 0.0f;
  const int count = emscripten_get_num_gamepads();
  for (int pad = 0; pad < count; ++pad) {
    EmscriptenGamepadEvent state;
    // Only the "standard" mapping fixes which button has which number, so kPadButtons would be
    // wrong for other pads.
    if (emscripten_get_gamepad_status(pad, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected ||
        std::strcmp(state.mapping, "standard") != 0)
      continue;
    for (int i = 0; i < kPadKeys; ++i)
      if (kPadButtons[i].button < state.numButtons && state.digitalButton[kPadButtons[i].button])
        held[i] = true;
    // The first pad with a stick value other than zero steers; later ones cannot override it.
    if (stick == 0.0f && state.numAxes > 0) stick = StickValue(static_cast<float>(state.axis[0]));
  }
  // With a pad unplugged, `held` has none of its buttons, so those that were down are released
  // here.
  for (int i = 0; i < kPadKeys; ++i)
    if (held[i] != padHeld_[i]) SetKey(kPadButtons[i].key, held[i], false);
  padHeld_ = held;
  if (stick != padStick_) SetStick(stick);
  padStick_ = stick;
}

void WebInputSource::ReleaseAll() {
  EventInputSource::ReleaseAll();
  // A finger or button still down is then ignored until it is pressed anew, as its moves and
  // release no longer match a press.
  mouseDown_ = fingerDown_ = false;
}

}  // namespace backend
